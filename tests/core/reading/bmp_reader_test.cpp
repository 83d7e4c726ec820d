#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bmp_builder.h"
#include "core/reading/bmp_reader.h"
#include "core/platform/file_names.h"
#include "core/platform/error_text.h"
#include "core/reading/picture_limits.h"

using namespace testbmp;
using rastrel::Colour;
using rastrel::MakeColour;

namespace {

const Colour kRed = MakeColour(255, 0, 0), kGreen = MakeColour(0, 255, 0), kBlue = MakeColour(0, 0, 255);
const Colour kWhite = 0xFFFFFF, kBlack = 0;

} // namespace

TEST(BmpReader, Decodes24BitBottomUpAndTopDown)
{
    const rastrel::Picture up = MustDecode(Good2x2());
    EXPECT_EQ(up.Width(), 2);
    EXPECT_EQ(up.Height(), 2);
    EXPECT_EQ(PixelOf(up, 0, 0), kRed);
    EXPECT_EQ(PixelOf(up, 1, 0), kGreen);
    EXPECT_EQ(PixelOf(up, 0, 1), kBlue);
    EXPECT_EQ(PixelOf(up, 1, 1), kWhite);

    const rastrel::Picture down = MustDecode(Rgb24(3, 2, {kRed, kGreen, kBlue, kWhite, kBlack, kRed}));
    EXPECT_EQ(PixelOf(down, 2, 0), kBlue);
    EXPECT_EQ(PixelOf(down, 0, 1), kWhite);
    EXPECT_EQ(PixelOf(down, 2, 1), kRed);
}

TEST(BmpReader, DecodesPalettedPicturesOf1And4And8Bits)
{
    const rastrel::Picture one = MustDecode(OneBit(9, 1, {1, 0, 0, 0, 0, 0, 0, 0, 1}, kBlack, kWhite));
    EXPECT_TRUE(one.IsOneBit());
    EXPECT_EQ(PixelOf(one, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(one, 1, 0), kBlack);
    EXPECT_EQ(PixelOf(one, 8, 0), kWhite);

    // Red, green, black.
    const BmpFields four{3, 1, 4, 0, {kBlack, kRed, kGreen}, {}, {0x12, 0x00, 0, 0}};
    const rastrel::Picture p4 = MustDecode(Build(four));
    EXPECT_EQ(PixelOf(p4, 0, 0), kRed);
    EXPECT_EQ(PixelOf(p4, 1, 0), kGreen);
    EXPECT_EQ(PixelOf(p4, 2, 0), kBlack);

    // 200 lies past the two-entry table.
    const BmpFields eight{2, 1, 8, 0, {kBlack, kBlue}, {}, {1, 200, 0, 0}};
    const rastrel::Picture p8 = MustDecode(Build(eight));
    EXPECT_EQ(PixelOf(p8, 0, 0), kBlue);
    EXPECT_EQ(PixelOf(p8, 1, 0), kBlack) << "an index past the table reads as black, never as stray memory";
}

TEST(BmpReader, Widens16BitChannelsSoTheBrightestIsWhite)
{
    // x555: white; r=16 g=16 b=16.
    const BmpFields s{2, 1, 16, 0, {}, {}, {0xFF, 0x7F, 0x10, 0x42, 0, 0, 0, 0}};
    const rastrel::Picture p = MustDecode(Build(s));
    EXPECT_EQ(PixelOf(p, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(p, 1, 0), MakeColour(131, 131, 131)); // 16 * 255 / 31, rounded down

    // 565: white, pure red.
    const BmpFields bf{2, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0xFF, 0xFF, 0x00, 0xF8, 0, 0, 0, 0}};
    const rastrel::Picture p565 = MustDecode(Build(bf));
    EXPECT_EQ(PixelOf(p565, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(p565, 1, 0), kRed);
}

TEST(BmpReader, RunLength8WithDeltaEndOfLineAndSkippedPixels)
{
    const BmpFields s{4,
                      3,
                      8,
                      1,
                      {kBlack, kRed, kGreen, kBlue},
                      {},
                      {
                          3, 1,             // bottom row: three red
                          0, 0,             // end of line
                          0, 3, 2, 3, 2, 0, // absolute run: green blue green, padded
                          0, 2, 0, 1,       // delta: x stays 3, one row up
                          1, 3,             // top row, x = 3: blue
                          0, 1,             // end of bitmap
                      }};
    const rastrel::Picture p = MustDecode(Build(s));
    const Colour expected[3][4] = {
        {kBlack, kBlack, kBlack, kBlue},
        {kGreen, kBlue, kGreen, kBlack},
        {kRed, kRed, kRed, kBlack},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelOf(p, x, y), expected[y][x]) << x << "," << y;
}

TEST(BmpReader, RunLength4OddAbsoluteRunKeepsTheStreamInStep)
{
    BmpFields s{5, 1, 4, 2, {kBlack, kRed, kGreen, kBlue}};
    // Absolute run of 3 pixels takes 2 bytes, padded to 16 bits: 0x12 0x30. Then an encoded
    // run of 2 pixels alternating 3, 1.
    s.pixels = {0, 3, 0x12, 0x30, 2, 0x31, 0, 1};
    const rastrel::Picture p = MustDecode(Build(s));
    const Colour expected[] = {kRed, kGreen, kBlue, kBlue, kRed};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(PixelOf(p, x, 0), expected[x]) << x;
}

TEST(BmpReader, RunLengthThatRunsPastTheRowOrPictureIsClipped)
{
    const BmpFields s{2, 2, 8, 1, {kBlack, kRed}, {}, {255, 1, 0, 0, 0, 255, 0, 200, 0, 2, 255, 255, 255, 1}};
    const rastrel::Picture p = MustDecode(Build(s));
    EXPECT_EQ(PixelOf(p, 1, 1), kRed);
    EXPECT_EQ(PixelOf(p, 0, 0), kBlack);
}

struct RefusedCase {
    const char* name;
    Bytes bytes;
    std::string message;
};

TEST(BmpReader, RefusesBrokenFilesWithTheirMessages)
{
    const std::string notValid = std::string("Bitmap image is not valid");
    const std::string readError = std::string("Stream read error");
    auto patched = [](std::size_t at, std::uint32_t value, int width = 4) {
        Bytes b = Good2x2();
        if (width == 2)
            Put16(b, at, value);
        else
            Put32(b, at, value);
        return b;
    };
    auto cut = [](std::size_t length) {
        Bytes b = OneBit(8, 1, std::vector<int>(8, 0), kBlack, kWhite);
        b.resize(length);
        return b;
    };
    const BmpFields tooWide{3000000, 2000000};

    const RefusedCase cases[] = {
        {"empty file", {}, notValid},
        {"ends inside the file header", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}, readError},
        {"not BM", patched(0, 'M' | ('B' << 8), 2), notValid},
        {"JPEG bytes", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1}, notValid},
        {"planes 2", patched(kPlanes, 2, 2), notValid},
        {"header of 16 bytes", patched(kHeaderSize, 16), notValid},
        {"header past the end", patched(kHeaderSize, 0xFFFFFFF0u), readError},
        {"2 bits per pixel", patched(kBitCount, 2, 2), notValid},
        {"64 bits per pixel", patched(kBitCount, 64, 2), notValid},
        {"30000 bits per pixel", patched(kBitCount, 30000, 2), notValid},
        {"JPEG compression", patched(kCompression, 4), notValid},
        {"PNG compression", patched(kCompression, 5), notValid},
        {"RLE8 on 24 bits", patched(kCompression, 1), notValid},
        {"zero width", patched(kWidth, 0), notValid},
        {"negative width", patched(kWidth, std::uint32_t(-2)), notValid},
        {"zero height", patched(kHeight, 0), notValid},
        {"height INT_MIN", patched(kHeight, 0x80000000u), notValid},
        {"pixel offset inside the headers", patched(kOffBits, 20), notValid},
        {"pixel offset past the end", patched(kOffBits, 0xFFFFFF00u), notValid},
        {"rows missing", patched(kHeight, 3), notValid},
        {"absurd size", Build(tooWide), rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory))},
        {"ends inside the colour table", cut(kTableStart + 5), readError},
        {"colour count past the end",
         [] {
             Bytes b = OneBit(8, 1, std::vector<int>(8, 0), kBlack, kWhite);
             Put32(b, kClrUsed, 305402420);
             return b;
         }(),
         readError},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const rastrel::Result<rastrel::Picture> load = Decode(c.bytes);
        EXPECT_FALSE(load);
        EXPECT_EQ(ErrorOf(load), c.message);
    }
}

// The size limit counts the bytes a picture holds in memory, not its pixels: a one-bit row
// of 800 pixels is 100 bytes, a 24-bit row of 34 pixels 102, and run-length pictures are
// held at one byte a pixel.
TEST(BmpReader, SizeLimitCountsTheBytesThePictureHolds)
{
    auto picture = [](int bitCount, std::uint32_t compression, std::int32_t width, std::int32_t height) {
        BmpFields s{width, height, bitCount, compression};
        if (bitCount <= 8)
            s.palette = {kBlack, kWhite};
        if (compression == 0)
            s.pixels.assign((std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4 * std::size_t(height), 0);
        else
            s.pixels = {0, 1}; // end of bitmap: a bomb claims its size with two bytes
        return Build(s);
    };
    const struct {
        const char* name;
        Bytes bytes;
        bool loads;
    } cases[] = {
        {"one-bit 800 x 1, 100 bytes", picture(1, 0, 800, 1), true},
        {"one-bit 808 x 1, 101 bytes", picture(1, 0, 808, 1), false},
        {"one-bit 8 x 100, 100 bytes", picture(1, 0, 8, 100), true},
        {"24-bit 33 x 1, 99 bytes", picture(24, 0, 33, 1), true},
        {"24-bit 34 x 1, 102 bytes", picture(24, 0, 34, 1), false},
        {"RLE8 10 x 10, 100 bytes", picture(8, 1, 10, 10), true},
        {"RLE8 11 x 10, 110 bytes", picture(8, 1, 11, 10), false},
        {"RLE4 10 x 10, expanded to 100 bytes", picture(4, 2, 10, 10), true},
        {"RLE4 101 x 1, expanded to 101 bytes", picture(4, 2, 101, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rastrel::Result<rastrel::Picture> load =
            rastrel::DecodeBitmap(std::make_shared<rastrel::MemorySource>(c.bytes), 100);
        EXPECT_EQ(bool(load), c.loads);
        EXPECT_EQ(ErrorOf(load), c.loads ? "" : rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory)));
    }

    // With the program's limit: a run-length file that claims 1.6 GB is refused before the
    // block is allocated, whatever the little data it holds.
    const rastrel::Result<rastrel::Picture> bomb = Decode(picture(8, 1, 40000, 40000));
    EXPECT_EQ(ErrorOf(bomb), rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory)));
}

// Every reader refuses a picture wider or taller than the side limit, whatever few bytes it
// holds: a one-bit line of 100,000,000 pixels is 12.5 MB of file, but the sampler keeps a few
// bytes for every source column.
TEST(BmpReader, SideLimitHoldsForEveryDepth)
{
    const auto side = std::int32_t(rastrel::kMaxPictureSide);
    auto picture = [](int bitCount, std::int32_t width, std::int32_t height) {
        BmpFields s{width, height, bitCount, 0};
        if (bitCount <= 8)
            s.palette = {kBlack, kWhite};
        s.pixels.assign((std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4 * std::size_t(std::abs(height)), 0);
        return Build(s);
    };
    const struct {
        const char* name;
        Bytes bytes;
        bool loads;
    } cases[] = {
        {"one-bit at the limit's width", picture(1, side, 1), true},
        {"one-bit one column wider", picture(1, side + 1, 1), false},
        {"one-bit at the limit's height", picture(1, 1, side), true},
        {"one-bit one row taller", picture(1, 1, side + 1), false},
        {"one-bit top-down one row taller", picture(1, 1, -(side + 1)), false},
        {"8-bit one column wider", picture(8, side + 1, 1), false},
        {"24-bit one column wider", picture(24, side + 1, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rastrel::Result<rastrel::Picture> load = Decode(c.bytes);
        EXPECT_EQ(bool(load), c.loads);
        EXPECT_EQ(ErrorOf(load), c.loads ? "" : rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory)));
    }
}

// The colour table ends where the pixel data begins, whatever the header declares, and the
// same layout loads or fails alike in a short file and a long one. Only a file that ends
// inside the part of the table before the pixel data is a read error.
TEST(BmpReader, ShortColourTablesFollowOneRuleWhateverTheFileLength)
{
    // Two entries written, then the pixel data; the header declares `declared` entries.
    auto shortTable = [](int bitCount, int height, std::uint32_t declared) {
        BmpFields s{8, -height, bitCount, 0, {kRed, kBlue}};
        const std::size_t stride = (std::size_t(8) * std::size_t(bitCount) + 31) / 32 * 4;
        s.pixels.assign(stride * std::size_t(height), 0);
        if (bitCount == 1)
            s.pixels[0] = 0x40; // pixel (1, 0) takes entry 1
        else
            s.pixels[5] = 0xFF; // pixel (1, 0) is red in 24 bits (blue, green, red)
        Bytes b = Build(s);
        Put32(b, kClrUsed, declared);
        return b;
    };
    auto cut = [](Bytes b, std::size_t length) {
        b.resize(length);
        return b;
    };
    const std::string readError = std::string("Stream read error");
    const struct {
        const char* name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"one-bit, 4 declared, small file", shortTable(1, 1, 4), ""},
        {"one-bit, 4 declared, large file", shortTable(1, 4000, 4), ""},
        {"one-bit, 256 declared, small file", shortTable(1, 1, 256), ""},
        {"one-bit, 256 declared, large file", shortTable(1, 4000, 256), ""},
        {"one-bit, file ends inside the table", cut(shortTable(1, 1, 4), kTableStart + 6), readError},
        {"one-bit, file ends at the pixel data", cut(shortTable(1, 1, 4), kTableStart + 8),
         std::string("Bitmap image is not valid")},
        {"24-bit announcing 4, small file", shortTable(24, 1, 4), ""},
        {"24-bit announcing 4, large file", shortTable(24, 4000, 4), ""},
        {"24-bit, file ends inside the announced table", cut(shortTable(24, 1, 4), kTableStart + 6), readError},
        {"24-bit, absurd count: only a display hint", shortTable(24, 1, 305402420), ""},
        {"one-bit, absurd count in a large file", shortTable(1, 40000, 305402420), readError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rastrel::Result<rastrel::Picture> load = Decode(c.bytes);
        EXPECT_EQ(ErrorOf(load), c.error);
        if (!load)
            continue;
        // The table's two entries are read; what follows them is pixel data, not colours.
        const rastrel::Picture& p = *load;
        EXPECT_EQ(PixelOf(p, 0, 0), p.BitsPerPixel() == 1 ? kRed : kBlack);
        EXPECT_EQ(PixelOf(p, 1, 0), p.BitsPerPixel() == 1 ? kBlue : kRed);
        if (p.BitsPerPixel() == 1) {
            EXPECT_EQ(p.Colours()[2], kBlack);
        }
    }
}

TEST(BmpReader, AbsurdSizeMessageNamesTheSystemError)
{
    EXPECT_EQ(rastrel::WithFullStop(rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory))),
              "System Error.  Code: 12.\nCannot allocate memory.");
}

TEST(BmpReader, TopDownRunLengthIsRefused)
{
    const BmpFields s{2, -2, 8, 1, {kBlack}, {}, {0, 1}};
    EXPECT_EQ(ErrorOf(Decode(Build(s))), std::string("Bitmap image is not valid"));
}

TEST(BmpReader, BitFieldMasksMustBeSeparateRunsInsideThePixel)
{
    const std::vector<std::vector<std::uint32_t>> bad = {
        {0, 0, 0},                  // nothing at all
        {0xF800, 0xFC00, 0x001F},   // red and green overlap
        {0xF0F0, 0x0000, 0x000F},   // red not one run
        {0x1F0000, 0x07E0, 0x001F}, // red outside 16 bits
    };
    for (const auto& masks : bad) {
        const BmpFields s{1, 1, 16, 3, {}, masks, {0, 0, 0, 0}};
        EXPECT_EQ(ErrorOf(Decode(Build(s))), std::string("Bitmap image is not valid")) << std::hex << masks[0];
    }
}

TEST(BmpReader, FullStopRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Bitmap image is not valid", "Bitmap image is not valid."},
        {"Unknown picture file extension (.JPG)", "Unknown picture file extension (.JPG)"},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a dash -", "ends with a dash -"},
        {"", ""},
    };
    for (auto [message, shown] : cases)
        EXPECT_EQ(rastrel::WithFullStop(message), shown);
}

TEST(ExtensionOf, IsTheTextAfterTheLastDotOfTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {".bmp", "bmp"},  {"/some/folder/.BMP", "BMP"}, {"a.tar.bmp", "bmp"},
        {"noext", ""},    {"dotted.dir/file", ""},      {"trailing.", ""},
        {"..bmp", "bmp"}, {"photo.JPG", "JPG"},
    };
    for (auto [name, extension] : cases)
        EXPECT_EQ(rastrel::ExtensionOf(name), extension) << name;
}

// Cut a good file at every length and flip every byte: whatever comes out, nothing may
// crash or read out of bounds (run under the sanitizers), and a decoded picture must be
// fully readable.
TEST(BmpReader, SurvivesEveryTruncationAndByteFlip)
{
    const BmpFields rle{
        5, 3, 4, 2, {kBlack, kRed, kGreen}, {}, {0, 3, 0x12, 0x10, 0, 0, 2, 0x21, 0, 2, 1, 1, 3, 0x11, 0, 1}};
    BmpFields bf{3, 2, 32, 3, {}, {0xFF0000, 0xFF00, 0xFF}};
    bf.pixels.assign(24, 0x5A);
    const Bytes seeds[] = {Good2x2(), Build(rle), Build(bf), OneBit(17, 3, std::vector<int>(51, 1), kWhite, kBlack)};
    auto readAll = [](const rastrel::Result<rastrel::Picture>& load) {
        if (!load)
            return;
        // The first and last rows and columns of large pictures; the whole of small ones.
        const rastrel::Picture& p = *load;
        for (int y = 0; y < p.Height(); y = (p.Height() < 64 || y + 1 == p.Height()) ? y + 1 : p.Height() - 1)
            for (int x = 0; x < p.Width(); x = (p.Width() < 64 || x + 1 == p.Width()) ? x + 1 : p.Width() - 1)
                (void)PixelOf(p, x, y);
    };
    for (const Bytes& seed : seeds) {
        for (std::size_t length = 0; length <= seed.size(); ++length)
            readAll(Decode(Bytes(seed.begin(), seed.begin() + std::ptrdiff_t(length))));
        for (std::size_t at = 0; at < seed.size(); ++at)
            for (std::uint8_t flip : {std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x01)}) {
                Bytes b = seed;
                b[at] ^= flip;
                readAll(Decode(b));
            }
    }
}
