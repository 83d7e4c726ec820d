#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/array_text.h"
#include "test_frames.h"

using rastrel::BuildArrayText;
using rastrel::PixelFrame;
using testframes::ClearedFrame;
using testframes::PatternFrame;

namespace {

std::string JoinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The text written out from a list of bytes and a per-line count, the way a reader of the
// output would describe it: a declaration line, "{" before the first item, a blank before
// every later line, "};" after the last item.
std::string ExpectedText(const std::vector<std::vector<int>>& lineBytes)
{
    std::size_t count = 0;
    for (const auto& line : lineBytes)
        count += line.size();
    std::vector<std::string> lines{"static const char lcd_image_mas[" + std::to_string(count) + "] ="};
    for (std::size_t l = 0; l < lineBytes.size(); ++l) {
        std::string line = l == 0 ? "{" : " ";
        for (std::size_t i = 0; i < lineBytes[l].size(); ++i) {
            char item[8];
            std::snprintf(item, sizeof item, " 0x%02X", lineBytes[l][i]);
            line += item;
            const bool last = l + 1 == lineBytes.size() && i + 1 == lineBytes[l].size();
            line += last ? "};" : ",";
        }
        lines.push_back(line);
    }
    return JoinCrLf(lines);
}

// One set of lines for a frame's banks: each bank's bytes cut into lines of `perLine`, the last
// line of a bank shorter where perLine does not divide the width.
std::vector<std::vector<int>> BankLines(const std::vector<std::vector<int>>& banks, std::size_t perLine)
{
    std::vector<std::vector<int>> lines;
    for (const auto& bank : banks)
        for (std::size_t i = 0; i < bank.size(); i += perLine)
            lines.emplace_back(bank.begin() + std::ptrdiff_t(i),
                               bank.begin() + std::ptrdiff_t(std::min(bank.size(), i + perLine)));
    return lines;
}

std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

TEST(ByteToHex, TwoUpperCaseDigits)
{
    const std::pair<int, const char*> cases[] = {{0, "00"},   {10, "0A"}, {171, "AB"},
                                                 {255, "FF"}, {16, "10"}, {9, "09"}};
    for (auto [value, hex] : cases)
        EXPECT_EQ(rastrel::ByteToHex(std::uint8_t(value)), hex) << value;
}

TEST(BuildArrayText, WorkedExample1_4x8)
{
    PixelFrame frame = ClearedFrame(4, 8);
    frame.WritePixel(0, 0, 1);
    for (int y = 0; y < 8; ++y)
        frame.WritePixel(1, y, 1);
    frame.WritePixel(2, 7, 1);
    frame.WritePixel(3, 1, 1);
    frame.WritePixel(3, 4, 1);
    const std::string text = BuildArrayText(frame);
    EXPECT_EQ(text, "static const char lcd_image_mas[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};");
    EXPECT_EQ(text.size(), 64u);
}

TEST(BuildArrayText, WorkedExample2_12x16Diagonal)
{
    const std::string text = BuildArrayText(PatternFrame(12, 16, [](int x, int y) { return x == y; }));
    EXPECT_EQ(text, JoinCrLf({
                        "static const char lcd_image_mas[24] =",
                        "{ 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x00, 0x00, 0x00,",
                        "  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x04, 0x08};",
                    }));
    EXPECT_EQ(text.size(), 188u);
}

TEST(BuildArrayText, WorkedExample3_16x8)
{
    // Column 0 set from top to bottom, and the top right pixel.
    const std::string text =
        BuildArrayText(PatternFrame(16, 8, [](int x, int y) { return x == 0 || (x == 15 && y == 0); }));
    EXPECT_EQ(text, JoinCrLf({
                        "static const char lcd_image_mas[16] =",
                        "{ 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,",
                        "  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};",
                    }));
    EXPECT_EQ(text.size(), 140u);
}

TEST(BuildArrayText, WorkedExample4_StartUpFrame84x48)
{
    const std::string text = BuildArrayText(ClearedFrame(84, 48));
    const std::vector<std::string> lines = SplitCrLf(text);
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(text.size(), 3189u);
    EXPECT_EQ(lines[0], "static const char lcd_image_mas[504] =");
    std::string zeros12;
    for (int i = 0; i < 12; ++i)
        zeros12 += " 0x00,";
    EXPECT_EQ(lines[1], "{" + zeros12);
    for (std::size_t i = 2; i < 42; ++i)
        EXPECT_EQ(lines[i], " " + zeros12) << "line " << i + 1;
    EXPECT_EQ(lines[42], " " + zeros12.substr(0, 66) + " 0x00};");
    EXPECT_EQ(lines[42].size(), 74u);
}

TEST(BuildArrayText, DataLineKHoldsBankKDiv7ColumnsFrom12TimesKMod7)
{
    PixelFrame frame = ClearedFrame(84, 48);
    // Mark each data line's first item with the line's number through the top row of its bank
    // and a distinct low bit pattern.
    for (int k = 0; k < 42; ++k) {
        const int bank = k / 7, column = 12 * (k % 7);
        for (int bit = 0; bit < 6; ++bit)
            if ((k + 1) & (1 << bit))
                frame.WritePixel(column, 8 * bank + bit, 1);
    }
    const std::vector<std::string> lines = SplitCrLf(BuildArrayText(frame));
    for (int k = 0; k < 42; ++k) {
        char item[8];
        std::snprintf(item, sizeof item, "0x%02X", k + 1);
        const std::string& line = lines[std::size_t(k) + 1];
        EXPECT_EQ(line.substr(line.find("0x"), 4), item) << "data line " << k;
    }
}

TEST(BuildArrayText, PerLineCountForEveryWidthTheFieldStepsThrough)
{
    const std::pair<int, int> table[] = {{4, 4},   {8, 8},   {12, 12}, {16, 8},  {20, 4},  {24, 12}, {28, 4},
                                         {32, 8},  {36, 12}, {40, 8},  {44, 4},  {48, 12}, {52, 4},  {56, 8},
                                         {60, 12}, {64, 8},  {68, 4},  {72, 12}, {76, 4},  {80, 8},  {84, 12}};
    for (auto [width, perLine] : table) {
        for (int height = 8; height <= 48; height += 8) {
            SCOPED_TRACE("W=" + std::to_string(width) + " H=" + std::to_string(height));
            PixelFrame frame = ClearedFrame(width, height);
            // A distinct byte per item, so that order and layout both show.
            std::vector<int> bytes;
            for (int bank = 0; bank < height / 8; ++bank)
                for (int x = 0; x < width; ++x) {
                    const int value = (bank * 84 + x) % 251 + 1;
                    for (int r = 0; r < 8; ++r)
                        if (value & (1 << r))
                            frame.WritePixel(x, 8 * bank + r, 1);
                    bytes.push_back(value);
                }
            std::vector<std::vector<int>> lines;
            for (std::size_t i = 0; i < bytes.size(); i += std::size_t(perLine))
                lines.emplace_back(bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(i) + perLine);
            const std::string text = BuildArrayText(frame);
            ASSERT_EQ(text, ExpectedText(lines));
            EXPECT_EQ(SplitCrLf(text).size(), 1 + std::size_t(height / 8) * std::size_t(width / perLine));
            EXPECT_EQ(rastrel::ItemsPerLine(width), perLine);
        }
    }
}

TEST(BuildArrayText, CornerPixelsGiveFirstAndLastItems)
{
    PixelFrame frame = ClearedFrame(84, 48);
    frame.WritePixel(0, 0, 1);
    frame.WritePixel(83, 47, 1);
    const std::string text = BuildArrayText(frame);
    EXPECT_EQ(text.substr(38 + 2, 6), "{ 0x01");
    EXPECT_EQ(text.substr(text.size() - 6), "0x80};");
}

TEST(BuildArrayText, EveryPixelSetGivesFF)
{
    PixelFrame frame = ClearedFrame(84, 48);
    for (int x = 0; x < 84; ++x)
        for (int y = 0; y < 48; ++y)
            frame.WritePixel(x, y, 1);
    const std::string text = BuildArrayText(frame);
    std::size_t items = 0;
    for (std::size_t at = 0; (at = text.find("0x", at)) != std::string::npos; at += 2, ++items)
        ASSERT_EQ(text.substr(at, 4), "0xFF");
    EXPECT_EQ(items, 504u);
}

TEST(BuildArrayText, TwoCallsGiveTheSameText)
{
    PixelFrame frame = ClearedFrame(16, 16);
    frame.WritePixel(3, 9, 1);
    EXPECT_EQ(BuildArrayText(frame), BuildArrayText(frame));
}

// A width off the multiple of 4 (a typed 30): twelve items a line, each bank closing its own
// line, and every byte listed in valid C.
TEST(BuildArrayText, WidthOffTheStepEndsEveryBankOnItsOwnLine)
{
    PixelFrame frame = ClearedFrame(30, 16);
    frame.WritePixel(29, 15, 1);
    frame.WritePixel(0, 8, 1);
    std::vector<int> bank0(30, 0), bank1(30, 0);
    bank1[0] = 0x01;
    bank1[29] = 0x80;
    auto slice = [](const std::vector<int>& v, int from, int to) {
        return std::vector<int>(v.begin() + from, v.begin() + to);
    };
    EXPECT_EQ(BuildArrayText(frame), ExpectedText({slice(bank0, 0, 12), slice(bank0, 12, 24), slice(bank0, 24, 30),
                                                   slice(bank1, 0, 12), slice(bank1, 12, 24), slice(bank1, 24, 30)}));

    const int widths[] = {5, 6, 7, 9, 10, 11, 13, 30, 83};
    for (int width : widths) {
        PixelFrame f = ClearedFrame(width, 8);
        f.WritePixel(width - 1, 0, 1);
        const std::string text = BuildArrayText(f);
        EXPECT_EQ(text.substr(text.size() - 6), "0x01};") << width;
        EXPECT_NE(text.find("[" + std::to_string(width) + "] ="), std::string::npos) << width;
    }
}

// A height off the multiple of 8 (a typed 12): rows 8..11 are listed in a partial last bank
// whose missing rows are 0 bits, and the declared length is the number of bytes listed.
TEST(BuildArrayText, HeightOffTheStepListsAPartialBank)
{
    PixelFrame frame = ClearedFrame(4, 12);
    frame.WritePixel(0, 11, 1);
    frame.WritePixel(3, 8, 1);
    EXPECT_EQ(BuildArrayText(frame), ExpectedText({{0, 0, 0, 0}, {0x08, 0, 0, 0x01}}));

    const std::string big = BuildArrayText(ClearedFrame(84, 12));
    EXPECT_EQ(big.rfind("static const char lcd_image_mas[168] =", 0), 0u);
}

TEST(BuildArrayText, TheNameReplacesOnlyTheIdentifier)
{
    PixelFrame frame = ClearedFrame(4, 8);
    frame.WritePixel(0, 0, 1);
    const std::string standard = BuildArrayText(frame);
    const std::string named = BuildArrayText(frame, "logo_2");
    EXPECT_EQ(named, "static const char logo_2[4] =\r\n{ 0x01, 0x00, 0x00, 0x00};");
    EXPECT_EQ(standard, BuildArrayText(frame, rastrel::kDefaultArrayName));
}

TEST(BuildArrayFileText, ArraysInOrderWithOneEmptyLineBetween)
{
    PixelFrame a = ClearedFrame(4, 8);
    a.WritePixel(0, 0, 1);
    PixelFrame b = ClearedFrame(4, 8);
    b.WritePixel(3, 7, 1);
    EXPECT_EQ(rastrel::BuildArrayFileText({{a, "a"}}), BuildArrayText(a, "a") + "\r\n");
    EXPECT_EQ(rastrel::BuildArrayFileText({{a, "a"}, {b, "b"}}),
              "static const char a[4] =\r\n{ 0x01, 0x00, 0x00, 0x00};\r\n"
              "\r\n"
              "static const char b[4] =\r\n{ 0x00, 0x00, 0x00, 0x80};\r\n");
    EXPECT_EQ(rastrel::BuildArrayFileText({}), "");
}

// The window's text may not change by one byte: the table holds the length and hash of the text
// for every size the fields accept, written by the program before larger frames came in.
TEST(BuildArrayText, EveryWindowSizeGivesTheTextItAlwaysGave)
{
    std::ifstream table(RASTREL_TEST_DATA "/array_text/window_sizes.txt");
    ASSERT_TRUE(table) << "the table of window texts is missing";
    int sizes = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int width = 0, height = 0;
        std::size_t length = 0;
        std::string hash;
        fields >> width >> height >> length >> hash;
        PixelFrame frame = ClearedFrame(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                frame.WritePixel(
                    x, y,
                    std::uint8_t(((std::uint32_t(x + 1) * 2654435761u ^ std::uint32_t(y + 1) * 40503u) >> 7) & 1u));
        const std::string text = BuildArrayText(frame);
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Fnv1a(text)));
        ASSERT_EQ(text.size(), length) << width << "x" << height;
        ASSERT_EQ(digest, hash) << width << "x" << height;
        ++sizes;
    }
    EXPECT_EQ(sizes, 81 * 41); // W 4..84, H 8..48
}

// Frames of any size keep the rules: P from the width, every bank on lines of its own with a
// shorter last line where P does not divide the width, the partial last bank's missing rows 0,
// the declared length the number of items, and items counted past 255 within a bank.
TEST(BuildArrayText, AnyFrameSizeFollowsTheSameLayout)
{
    const struct {
        int width;
        int height;
        std::size_t perLine;
    } cases[] = {
        {1, 1, 12},    {1, 9, 12},   {5, 3, 12},   {85, 8, 12}, {96, 16, 12}, {102, 37, 12}, {128, 64, 8},
        {132, 64, 12}, {128, 32, 8}, {72, 40, 12}, {64, 48, 8}, {300, 8, 12}, {260, 9, 4},   {1024, 16, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto isSet = [](int x, int y) { return (x * 7 + y * 11 + x * y) % 5 < 2; };
        rastrel::Frame frame(c.width, c.height);
        std::vector<std::vector<int>> banks;
        for (int bank = 0; bank * 8 < c.height; ++bank) {
            banks.emplace_back();
            for (int x = 0; x < c.width; ++x) {
                int byte = 0;
                for (int r = 0; r < 8 && bank * 8 + r < c.height; ++r)
                    if (isSet(x, bank * 8 + r))
                        byte |= 1 << r;
                banks.back().push_back(byte);
            }
        }
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < c.height; ++y)
                frame.WritePixel(x, y, isSet(x, y) ? 1 : 0);
        ASSERT_EQ(BuildArrayText(frame), ExpectedText(BankLines(banks, c.perLine)));
        EXPECT_EQ(rastrel::ItemsPerLine(c.width), int(c.perLine));
    }
}

TEST(BuildArrayText, TheLargestFrameListsEveryByte)
{
    rastrel::Frame frame(1024, 1024);
    frame.WritePixel(1023, 1023, 1);
    const std::string text = BuildArrayText(frame);
    EXPECT_EQ(text.rfind("static const char lcd_image_mas[131072] =\r\n{ 0x00,", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 7), " 0x80};");
    // 128 banks of 128 lines of 8 items.
    EXPECT_EQ(SplitCrLf(text).size(), 1u + 128u * 128u);
}

// Rows of bytes share a line up to twelve items, whole rows at a time; a longer row takes
// lines of its own. Each case's bytes are all 0x00, so only the lines' shape shows.
TEST(BuildArrayText, RowsOfBytesShareLinesWholeRowsAtATime)
{
    const rastrel::ByteLayout rows{rastrel::ByteDirection::Horizontal, rastrel::BitOrder::MsbFirst};
    struct Case {
        int width, height;
        std::vector<int> itemsPerLine;
    };
    const Case cases[] = {
        {8, 30, {12, 12, 6}},     // one byte a row: twelve rows a line
        {16, 7, {12, 2}},         // two: six rows a line
        {40, 5, {10, 10, 5}},     // five: two rows a line
        {84, 3, {11, 11, 11}},    // eleven: a row a line
        {128, 2, {8, 8, 8, 8}},   // sixteen: two lines a row
        {130, 2, {12, 5, 12, 5}}, // seventeen: twelve, then the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<std::string> lines =
            SplitCrLf(rastrel::BuildArrayText(rastrel::Frame(c.width, c.height), "a", rows));
        ASSERT_EQ(lines.size(), c.itemsPerLine.size() + 1);
        int total = 0;
        for (std::size_t i = 0; i < c.itemsPerLine.size(); ++i) {
            const std::string& line = lines[i + 1];
            int items = 0;
            for (std::size_t at = 0; (at = line.find("0x", at)) != std::string::npos; at += 2)
                ++items;
            EXPECT_EQ(items, c.itemsPerLine[i]) << line;
            total += items;
        }
        EXPECT_EQ(lines.front(), "static const char a[" + std::to_string(total) + "] =");
        EXPECT_EQ(total, (c.width + 7) / 8 * c.height);
    }
}
