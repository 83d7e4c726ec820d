/*
 * Checks the way from C source text back to pixels: ReadArrayBytes finds a brace list in the text
 * and gives its bytes with the array's name and size, and FrameFromBankBytes turns such bytes into
 * a frame once the sides are known. Most tests run a table of inputs through one of the two and
 * compare either the bytes or the full wording of the refusal, so a change to a message's text
 * fails here too. One test joins both steps with BuildArrayText to show that written text reads
 * back unchanged. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/text/array_parser.h"
#include "core/text/array_text.h"
#include "test_frames.h"
#include "tests/core/support/error_of.h"

using rastrel::ReadArrayBytes;

namespace {
using Bytes = std::vector<std::uint8_t>;
}

// The first table row writes 63 in every accepted base: 077 is octal, 7 * 8 + 7, and letter case
// in prefixes and digits makes no difference. An empty list is a success with no bytes, not a
// refusal. Of two brace lists in one text, only the first is read when no name is given.
TEST(ReadArrayBytes, LiteralStylesAndLayouts)
{
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"{ 0x3F, 0X3f, 63, 0b00111111, 0B111111, 077 }", {63, 63, 63, 63, 63, 63}},
        {"{0,1,255,0xff,0b0}", {0, 1, 255, 255, 0}},
        {"{ 1, 2, 3, }", {1, 2, 3}},                  // trailing comma
        {"{ 0x01u, 2U, 3ul, 0x04LL }", {1, 2, 3, 4}}, // C's suffixes
        {"{\r\n\t1 ,\n 2\t,3\n}", {1, 2, 3}},         // any blanks
        {"{}", {}},
        {"{ }", {}},
        {"static const char lcd_image_mas[3] =\r\n{ 0x01, 0xFF, 0x80};", {1, 255, 128}},
        {"/* { 9 } */ // { 9 }\nx[] = { 1, /* 9, */ 2 // 9,\n , 3 } { 9 }", {1, 2, 3}}, // comments
        {"const char* s = \"{ 9 }\"; char c = '{'; a[] = {4}", {4}},                    // braces in literals
    };
    for (const auto& c : cases) {
        const auto result = ReadArrayBytes(c.text);
        // ASSERT rather than EXPECT, because the next line reads through the result, which holds
        // bytes only on success. A failure here ends the whole test, so the later rows are not
        // tried.
        ASSERT_TRUE(result) << c.text << ": " << ErrorOf(result);
        EXPECT_EQ(result->bytes, c.bytes) << c.text;
    }
}

// Items are counted from 1 and quoted as the reader sees them after comments are gone: a comment
// between two numbers becomes a blank, so 1 and 2 stay apart as "1 2" and never join into 12.
// Items are cut at commas even inside inner braces, which is why {1, 2} is refused at "{1". An
// empty item is refused except after a trailing comma, so "{ 1, }" would pass where "{ , }" does
// not.
TEST(ReadArrayBytes, RefusalsSayWhatIsWrong)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "The text holds no array initializer"},
        {"int x = 5;", "The text holds no array initializer"},
        {"/* { 1 } */", "The text holds no array initializer"},
        {"\"{ 1 }\"", "The text holds no array initializer"},
        {"{ 1, 2", "The array initializer has no closing brace"},
        {"{ 1, 2 /* } */", "The array initializer has no closing brace"},
        {"{ 1, 256 }", "Array item 2 (256) is above 255"},
        {"{ 0x100 }", "Array item 1 (0x100) is above 255"},
        {"{ 0b111111111 }", "Array item 1 (0b111111111) is above 255"},
        {"{ 999999999999999999999999999999 }", "Array item 1 (999999999999999999999999...) is above 255"},
        {"{ 1, abc, 2 }", "Array item 2 (abc) is not a number"},
        {"{ -1 }", "Array item 1 (-1) is not a number"},
        {"{ 0x }", "Array item 1 (0x) is not a number"},
        {"{ 0xG1 }", "Array item 1 (0xG1) is not a number"},
        {"{ 0b102 }", "Array item 1 (0b102) is not a number"},
        {"{ 09 }", "Array item 1 (09) is not a number"},
        {"{ 1 2 }", "Array item 1 (1 2) is not a number"},
        {"{ 1/* a comment separates */2 }", "Array item 1 (1 2) is not a number"},
        {"{ 1,, 2 }", "Array item 2 () is not a number"},
        {"{ , }", "Array item 1 () is not a number"},
        {"{ {1, 2} }", "Array item 1 ({1) is not a number"},
        {"{ 'a' }", "Array item 1 ('a') is not a number"},
        {"{ 1.5 }", "Array item 1 (1.5) is not a number"},
    };
    // Only EXPECT is used, since nothing is read from the result but its error; every row is tried
    // even when one fails.
    for (const auto& c : cases) {
        const auto result = ReadArrayBytes(c.text);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(ErrorOf(result), c.error) << c.text;
    }
}

// The byte for column x of a bank is at bank * width + x, and bit r of it is row 8 * bank + r. The
// last byte, index 7, is thus bank 1, column 3; its value 0x02 has bit 1 set, which gives the
// pixel (3, 9).
TEST(FrameFromBankBytes, BankByBankColumnByColumnTopPixelInBit0)
{
    // 4 x 16: bank 0 then bank 1.
    const Bytes bytes{0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x02};
    const auto result = rastrel::FrameFromBankBytes(bytes, 4, 16);
    ASSERT_TRUE(result) << ErrorOf(result);
    const rastrel::Frame& frame = *result;
    EXPECT_EQ(frame.Width(), 4);
    EXPECT_EQ(frame.Height(), 16);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 16; ++y) {
            // One term for each byte that is not zero: 0x01 in column 0, 0x80 in column 1, then
            // 0xFF and 0x02 in bank 1 of columns 2 and 3. The loop also checks that all other
            // pixels are clear.
            const bool set = (x == 0 && y == 0) || (x == 1 && y == 7) || (x == 2 && y >= 8) || (x == 3 && y == 9);
            EXPECT_EQ(frame.ReadPixel(x, y), set ? 1 : 0) << x << "," << y;
        }
}

// The count needed is the width times the height / 8 rounded up, and both a shortage and a surplus
// are refused. For 84x48 that is 84 * 6 = 504; for 30x9 it is 30 * 2 = 60, the second bank holding
// a single row.
TEST(FrameFromBankBytes, CountMustBeWidthTimesBanks)
{
    const struct {
        std::size_t count;
        int width;
        int height;
        const char* error; // empty: accepted
    } cases[] = {
        {504, 84, 48, ""},
        {503, 84, 48, "The array has 503 bytes; the 84x48 frame needs 504"},
        {505, 84, 48, "The array has 505 bytes; the 84x48 frame needs 504"},
        {0, 4, 8, "The array has 0 bytes; the 4x8 frame needs 4"},
        {1, 4, 8, "The array has 1 byte; the 4x8 frame needs 4"},
        {8, 4, 12, ""}, // a partial bank counts whole
        {4, 4, 12, "The array has 4 bytes; the 4x12 frame needs 8"},
        {60, 30, 9, ""},
    };
    for (const auto& c : cases) {
        const auto result = rastrel::FrameFromBankBytes(Bytes(c.count, 0), c.width, c.height);
        // Accepted rows are compared too: ErrorOf has to give an empty text for a success, which
        // is what their empty expected message stands for.
        EXPECT_EQ(ErrorOf(result), c.error) << c.count << " for " << c.width << "x" << c.height;
        EXPECT_EQ(bool(result), std::string(c.error).empty());
    }
}

// The sizes include a width that is no multiple of 4 (30) and heights that end in a partial bank
// (12 and 9), where line breaks and padding bits differ from the plain case. Each pixel has its
// own bit in the text, so comparing the two texts finds a pixel that changed on the way.
TEST(ReadArrayBytes, OurOwnTextComesBackForEveryKindOfFrame)
{
    const std::pair<int, int> sizes[] = {{4, 8}, {84, 48}, {20, 16}, {30, 12}, {84, 9}};
    for (const auto& [width, height] : sizes) {
        const rastrel::PixelFrame frame =
            testframes::PatternFrame(width, height, [](int x, int y) { return (x + 2 * y) % 3 == 0; });
        const std::string text = rastrel::BuildArrayText(frame);
        const auto bytes = ReadArrayBytes(text);
        ASSERT_TRUE(bytes) << ErrorOf(bytes);
        const auto back = rastrel::FrameFromBankBytes(bytes->bytes, width, height);
        ASSERT_TRUE(back) << ErrorOf(back);
        EXPECT_EQ(rastrel::BuildArrayText(*back), text) << width << "x" << height;
    }
}

TEST(ReadArrayBytes, EveryCutOfATextEndsInBytesOrAKnownRefusal)
{
    // The text puts an opening brace in a comment and a closing one in a string ahead of the
    // array, so a cut just after either must not pass for the start or the end of a list.
    const std::string text = "/* logo */ // {\nconst char* s = \"}\";\nstatic const char logo[6] =\r\n"
                             "{ 0x01, 0XfF, 255u, 0b101, /* 9, */ 017, 9 // last\n};";
    // Lengths run from the empty text to the whole of it, both included. A cut inside an item must
    // be reported as a missing closing brace and not as a bad number, so the end of the list has
    // to be found before its items are judged.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const auto result = ReadArrayBytes(text.substr(0, length));
        if (result) {
            // rfind gives the index of the array's closing brace, so a prefix holds that brace
            // only when its length is greater than the index. The semicolon after it is not
            // needed.
            EXPECT_GT(length, text.rfind('}')) << "complete only with its closing brace";
            EXPECT_EQ(result->bytes, (Bytes{1, 255, 255, 5, 15, 9}));
            continue;
        }
        const bool known = ErrorOf(result) == "The text holds no array initializer" ||
                           ErrorOf(result) == "The array initializer has no closing brace";
        EXPECT_TRUE(known) << length << ": " << ErrorOf(result);
    }
}

// A firmware file as it is found: a font table, a function and a splash screen, each array
// found by its name; a missing name lists the arrays there are.
TEST(ReadArrayBytes, PicksTheArrayOfTheGivenName)
{
    // Each line sets a trap for the search: braces in a comment, in a string and in a function's
    // body, a struct's body before the name origin, a blank between splash and its brackets, and
    // two arrays in one declaration.
    const std::string text = "#include <avr/pgmspace.h>\n"
                             "#define FONT_W 5\n"
                             "const uint8_t font[][5] PROGMEM = {\n  {0x00, 0x00}, {0x5F, 0x00} /* } */\n};\n"
                             "static void show(void) { if (1) { draw(\"{\"); } }\n"
                             "struct point { int x, y; } origin = { 0, 0 };\n"
                             "PROGMEM const unsigned char splash [] = { 0x18, (uint8_t)0x24, (unsigned char) 066 };\n"
                             "uint8_t buffer[3] = { 1, 2, 3 }, other[] = {4};\n";
    // font is left out because its rows are nested braces, not bytes. It must not hinder the
    // arrays after it: items are judged only for the array that is asked for.
    const struct {
        const char* name;
        Bytes bytes;
    } found[] = {
        {"splash", {0x18, 0x24, 066}},
        {"origin", {0, 0}},
        {"buffer", {1, 2, 3}},
        {"other", {4}},
    };
    for (const auto& c : found) {
        const auto result = ReadArrayBytes(text, c.name);
        ASSERT_TRUE(result) << c.name << ": " << ErrorOf(result);
        EXPECT_EQ(result->bytes, c.bytes) << c.name;
        EXPECT_EQ(result->name, c.name);
    }
    // Without a name, the first array, as always: here a table that is no list of bytes.
    EXPECT_EQ(ErrorOf(ReadArrayBytes(text)), "Array item 1 ({0x00) is not a number");
    // The names are listed in the order of the text, and font is among them although its items
    // cannot be read as bytes.
    EXPECT_EQ(ErrorOf(ReadArrayBytes(text, "logo")),
              "The text holds no array named logo; its arrays are font, origin, splash, buffer, other");
    EXPECT_EQ(ErrorOf(ReadArrayBytes("{ 1, 2 }", "logo")),
              "The text holds no array named logo; it holds no named array");
    EXPECT_EQ(ErrorOf(ReadArrayBytes("int main(void) { return 0; }", "logo")),
              "The text holds no array named logo; it holds no named array");
    // The search for c has to pass b, whose list never closes, so the broken list is reported
    // instead of a missing name.
    EXPECT_EQ(ErrorOf(ReadArrayBytes("a[] = { 1 }; b[] = { 2", "c")), "The array initializer has no closing brace");
}

TEST(ReadArrayBytes, CastsAndParenthesesBeforeItems)
{
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"{ (uint8_t)0x18, (uint8_t) 0x18u, ( unsigned char )24, (const uint8_t)(0x18) }", {24, 24, 24, 24}},
        {"{ (0x18), ((24)), (uint8_t)(uint8_t)030 }", {24, 24, 24}},
    };
    for (const auto& c : cases) {
        const auto result = ReadArrayBytes(c.text);
        ASSERT_TRUE(result) << c.text << ": " << ErrorOf(result);
        EXPECT_EQ(result->bytes, c.bytes) << c.text;
    }
    // A cast is dropped, not carried out: C would turn (uint8_t)0x100 into 0 and (uint8_t)-1 into
    // 255, but here the number behind the cast must itself lie within 0 to 255. A number in
    // parentheses is no cast, so (1)2 is refused, and so is a cast to a pointer.
    const std::pair<const char*, const char*> refused[] = {
        {"{ (uint8_t) }", "Array item 1 ((uint8_t)) is not a number"},
        {"{ (uint8_t)-1 }", "Array item 1 ((uint8_t)-1) is not a number"},
        {"{ (uint8_t)0x100 }", "Array item 1 ((uint8_t)0x100) is above 255"},
        {"{ (1)2 }", "Array item 1 ((1)2) is not a number"},
        {"{ (uint8_t*)1 }", "Array item 1 ((uint8_t*)1) is not a number"},
    };
    for (const auto& [text, error] : refused)
        EXPECT_EQ(ErrorOf(ReadArrayBytes(text)), error) << text;
}

// Parentheses are taken off only where they close around the whole item, however the casts
// and pairs are mixed, and an item that merely starts with "(" and ends with ")" is refused.
TEST(ReadArrayBytes, ParenthesesComeOffOnlyWhereTheyCloseAroundTheWhole)
{
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"{ ( (uint8_t) ( 0x18 ) ), ((uint8_t)(uint8_t)((24))), (((unsigned char)(030)) ) }", {24, 24, 24}},
        {"{ ((uint8_t)((uint8_t)((uint8_t)(0x18)))) }", {24}},
    };
    for (const auto& c : cases) {
        const auto result = ReadArrayBytes(c.text);
        ASSERT_TRUE(result) << c.text << ": " << ErrorOf(result);
        EXPECT_EQ(result->bytes, c.bytes) << c.text;
    }
    // Messages quote the item as written, with its parentheses. In ((1) + (2)) the outer pair does
    // come off, but the first parenthesis of the remaining (1) + (2) closes before the end, so the
    // reader must stop there. ((0x100)) is called too large rather than not a number, which shows
    // that the number inside was reached.
    const std::pair<const char*, const char*> refused[] = {
        {"{ ((1) + (2)) }", "Array item 1 (((1) + (2))) is not a number"},
        {"{ ((1)) (2) }", "Array item 1 (((1)) (2)) is not a number"},
        {"{ ((1) }", "Array item 1 (((1)) is not a number"},
        {"{ (1)) }", "Array item 1 ((1))) is not a number"},
        {"{ ((0x100)) }", "Array item 1 (((0x100))) is above 255"},
        {"{ ((uint8_t)(1)(2)) }", "Array item 1 (((uint8_t)(1)(2))) is not a number"},
    };
    for (const auto& [text, error] : refused)
        EXPECT_EQ(ErrorOf(ReadArrayBytes(text)), error) << text;
}

// Deep nesting is read without recursion: 100,000 levels of parentheses or casts, as of a
// text built to make the reader slow, give the item or a plain refusal (the time it takes is
// in bench/array_reader.cpp).
TEST(ReadArrayBytes, DeepNestingGivesTheItemOrARefusal)
{
    constexpr std::size_t kLevels = 100'000;
    const std::string open(kLevels, '(');
    const std::string close(kLevels, ')');
    std::string casts;
    for (std::size_t i = 0; i < kLevels; ++i)
        casts += "(uint8_t)";
    // Each piece opens two parentheses and closes one, so a text of kLevels pieces needs kLevels
    // closing ones after the number.
    std::string nestedCasts;
    for (std::size_t i = 0; i < kLevels; ++i)
        nestedCasts += "((uint8_t)";

    EXPECT_EQ(ReadArrayBytes("{ " + open + "0x18" + close + ", 1 }")->bytes, (Bytes{24, 1}));
    EXPECT_EQ(ReadArrayBytes("{ " + casts + "0x18 }")->bytes, (Bytes{24}));
    EXPECT_EQ(ReadArrayBytes("{ " + nestedCasts + "0x18" + close + " }")->bytes, (Bytes{24}));
    // One closing parenthesis too many here, and one too few in the next check. The quoted item is
    // cut to 24 characters, which keeps the message short however long the item is.
    EXPECT_EQ(ErrorOf(ReadArrayBytes("{ 1, " + open + "0x18" + close + ")" + " }")),
              "Array item 2 (" + open.substr(0, 24) + "...) is not a number");
    EXPECT_EQ(ErrorOf(ReadArrayBytes("{ " + open + "0x18" + close.substr(1) + " }")),
              "Array item 1 (" + open.substr(0, 24) + "...) is not a number");
    // Opening and closing parentheses are equal in number here, so counting them is not enough.
    // The outer 99,999 pairs match, and what they leave is (0x18)(0x18), which no single pair
    // encloses.
    EXPECT_EQ(ErrorOf(ReadArrayBytes("{ " + open + "0x18)(0x18" + close + " }")),
              "Array item 1 (" + open.substr(0, 24) + "...) is not a number");
}

// Our own headers define NAME_WIDTH and NAME_HEIGHT: the reader gives them with the bytes.
TEST(ReadArrayBytes, TheSizeOfAHeaderComesFromItsMacros)
{
    // The macros carry the array's name in upper case. Their values may stand in parentheses or be
    // written like an item, as 0x02u is.
    const std::string text =
        "#define LOGO_WIDTH 5\n#define LOGO_HEIGHT (3)\n"
        "static const uint8_t logo[5] RASTREL_PROGMEM =\n{ 1, 2, 3, 4, 5};\n"
        "#define BELL_WIDTH 0x02u\nstatic const uint8_t bell[2] = { 1, 2 };\n#define BELL_HEIGHT 8\n"
        "#define HALF_WIDTH 2\nstatic const uint8_t half[2] = { 1, 2 };\n"
        "#define HUGE_WIDTH 2000\n#define HUGE_HEIGHT 8\nstatic const uint8_t huge[2] = { 1, 2 };\n";
    const struct {
        const char* name;
        int width;
        int height;
    } cases[] = {
        {"", 5, 3},                     // the first array
        {"logo", 5, 3}, {"bell", 2, 8}, // defined before and after the array
        {"half", 0, 0},                 // a width alone says nothing
        {"huge", 0, 0},                 // no frame is that wide
    };
    // A size that is missing or out of range gives 0 for both sides, and the read still succeeds:
    // half and huge must pass the assertion below.
    for (const auto& c : cases) {
        const auto result = ReadArrayBytes(text, c.name);
        ASSERT_TRUE(result) << c.name << ": " << ErrorOf(result);
        EXPECT_EQ(result->width, c.width) << c.name;
        EXPECT_EQ(result->height, c.height) << c.name;
    }
    EXPECT_EQ(ReadArrayBytes("{ 1 }")->width, 0);
}

// The accepted rows bring exactly the bytes needed, such as 102 * 5 for a height of 37, which
// takes five banks. The refused ones bring a wrong count as well (4x1025 would need 4 * 129 = 516
// bytes), so their messages show that the sides are checked before the count.
TEST(FrameFromBankBytes, SidesFrom1To1024)
{
    EXPECT_TRUE(rastrel::FrameFromBankBytes(Bytes(1), 1, 1));
    EXPECT_TRUE(rastrel::FrameFromBankBytes(Bytes(128 * 8), 128, 64));
    EXPECT_TRUE(rastrel::FrameFromBankBytes(Bytes(102 * 5), 102, 37));
    EXPECT_EQ(ErrorOf(rastrel::FrameFromBankBytes(Bytes(1), 0, 8)), "The frame 0x8 is not within 1x1 to 1024x1024");
    EXPECT_EQ(ErrorOf(rastrel::FrameFromBankBytes(Bytes(1), 4, 1025)),
              "The frame 4x1025 is not within 1x1 to 1024x1024");
}

// Arrays inside namespaces and extern "C" blocks, and C++'s braces without "=", are found like
// any other; a function or a struct inside such a block is still passed by whole.
TEST(ReadArrayBytes, FindsArraysInsideBlocksAndBraceInitialisation)
{
    // The block's own brace must not be taken for an array's list, yet the search has to go inside
    // it. In the row with f and s, the array x lies in a function's body and is passed by. In the
    // last row the search goes on after the namespace has closed.
    const struct {
        const char* text;
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"namespace { const uint8_t logo[2] = { 1, 2 }; }", "logo", {1, 2}},
        {"namespace art {\nconst uint8_t logo[] = {3};\n} // namespace art", "logo", {3}},
        {"namespace a::b { inline namespace v1 { const uint8_t logo[1] = {4}; } }", "logo", {4}},
        {"extern \"C\" {\nconst unsigned char logo[2] = {5, 6};\n}", "logo", {5, 6}},
        {"constexpr uint8_t logo[8] { 1, 2, 3, 4, 5, 6, 7, 8 };", "logo", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"namespace n { void f() { int x[1] {9}; } struct s { int a; }; constexpr uint8_t logo[] {7}; }", "logo", {7}},
        {"namespace n { const uint8_t first[] = {1}; }\nconst uint8_t logo[] {8};", "logo", {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto named = ReadArrayBytes(c.text, c.name);
        ASSERT_TRUE(named) << ErrorOf(named);
        EXPECT_EQ(named->bytes, c.bytes);
        EXPECT_EQ(named->name, c.name);
    }
    // Without a name the first array is still the one inside the block, not the block itself.
    EXPECT_EQ(ReadArrayBytes("namespace { const uint8_t logo[] { 1, 2 }; }")->bytes, (Bytes{1, 2}));
}
