/*
 * Tests the BMP encoder in two ways: by reading header fields at their byte offsets, and by
 * decoding the output with the project's own reader and comparing it pixel by pixel with the
 * source frame. A set pixel is black and a clear one white. The random frames come from fixed
 * seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/writing/bitmap_writer.h"
#include "core/reading/bmp_reader.h"
#include "tests/core/support/error_of.h"
#include "test_frames.h"

namespace {

// Joins four bytes with the lowest first, as BMP stores its numbers. The cast to unsigned char
// matters where char is signed: a byte such as FF would otherwise be sign-extended and fill the
// higher bits. The caller must keep at + 3 inside the string.
std::uint32_t Read32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// The generator is captured by reference so that its state moves on from pixel to pixel.
rastrel::PixelFrame RandomFrame(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    return testframes::PatternFrame(width, height, [&random](int, int) { return (random() & 1u) != 0; });
}

} // namespace

TEST(EncodeBitmap, HeaderOfAOneBitBottomUpBitmapWithBlackThenWhite)
{
    const std::string bytes = rastrel::EncodeBitmap(RandomFrame(20, 12, 1));
    const std::uint32_t stride = 4; // 20 bits padded to one 32-bit word
    // 62 is 14 bytes of file header, 40 of info header and two colours of 4 bytes. The assertion
    // also ensures that the reads below, up to byte 61, stay inside the string.
    ASSERT_EQ(bytes.size(), 62u + stride * 12);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Read32(bytes, 2), bytes.size());
    EXPECT_EQ(Read32(bytes, 10), 62u);             // pixel data after the headers and two colours
    EXPECT_EQ(Read32(bytes, 14), 40u);             // info header size
    EXPECT_EQ(Read32(bytes, 18), 20u);             // width
    EXPECT_EQ(Read32(bytes, 22), 12u);             // height, positive: bottom-up
    EXPECT_EQ(Read32(bytes, 26), 1u | (1u << 16)); // one plane, one bit a pixel
    EXPECT_EQ(Read32(bytes, 30), 0u);              // uncompressed
    EXPECT_EQ(Read32(bytes, 46), 2u);              // colours used
    EXPECT_EQ(Read32(bytes, 54), 0x00000000u);     // entry 0 black
    EXPECT_EQ(Read32(bytes, 58), 0x00FFFFFFu);     // entry 1 white
}

TEST(EncodeBitmap, OurReaderGetsEveryPixelBackForSeveralSizes)
{
    // Width 33 needs a second 32-bit word for one pixel, while 64 fills two words with no padding.
    const std::pair<int, int> sizes[] = {{4, 8}, {84, 48}, {30, 12}, {33, 9}, {64, 16}, {12, 47}};
    unsigned seed = 7;
    for (const auto& [width, height] : sizes) {
        const rastrel::PixelFrame frame = RandomFrame(width, height, ++seed);
        const std::string bytes = rastrel::EncodeBitmap(frame);
        const auto source =
            std::make_shared<rastrel::MemorySource>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        const rastrel::Result<rastrel::Picture> load = rastrel::DecodeBitmap(source);
        ASSERT_TRUE(load) << ErrorOf(load) << " at " << width << "x" << height;
        const rastrel::Picture& picture = *load;
        ASSERT_EQ(picture.Width(), width);
        ASSERT_EQ(picture.Height(), height);
        ASSERT_TRUE(picture.IsOneBit());
        for (int y = 0; y < height; ++y) {
            // The file holds its bottom row first, but row 0 here is compared with the frame's top
            // row, so this also checks that the row order is turned round correctly.
            const std::uint8_t* row = picture.RawRow(y);
            for (int x = 0; x < width; ++x) {
                const rastrel::Colour expected = frame.ReadPixel(x, y) ? rastrel::Colour(0) : rastrel::Colour(0xFFFFFF);
                ASSERT_EQ(picture.ColourAt(row, x), expected) << x << "," << y << " at " << width << "x" << height;
            }
        }
    }
}
