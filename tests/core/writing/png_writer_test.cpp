/*
 * Encodes patterned frames as PNG and decodes them again with libspng, then checks the header and
 * each pixel. The file must be one-bit greyscale with set pixels black, so a set pixel reads back
 * as 0 and a clear one as 255.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <spng.h>

#include "core/writing/png_writer.h"
#include "test_frames.h"
#include "tests/core/support/error_of.h"

namespace {

struct Decoded {
    spng_ihdr header{};
    std::vector<std::uint8_t> grey; // one byte a pixel, top row first
};

// Decodes with libspng's own decoder, so the test does not trust our writer's view of PNG.
Decoded Decode(const std::string& bytes)
{
    Decoded decoded;
    // The deleter frees the context on return; the context reads from the caller's string, which
    // outlives it. The checks in this function are EXPECT because ASSERT returns without a value
    // and cannot be used where a result is returned.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0), spng_ctx_free);
    EXPECT_EQ(spng_set_png_buffer(context.get(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(spng_get_ihdr(context.get(), &decoded.header), 0);
    std::size_t size = 0;
    EXPECT_EQ(spng_decoded_image_size(context.get(), SPNG_FMT_G8, &size), 0);
    decoded.grey.resize(size);
    EXPECT_EQ(spng_decode_image(context.get(), decoded.grey.data(), size, SPNG_FMT_G8, 0), 0);
    return decoded;
}

} // namespace

TEST(EncodePng, OneBitGreyWithSetPixelsBlackForSeveralSizes)
{
    ASSERT_TRUE(rastrel::CanEncodePng());
    // Widths 4, 84, 30 and 9 all leave the last byte of a one-bit row partly filled.
    const std::pair<int, int> sizes[] = {{4, 8}, {84, 48}, {30, 12}, {9, 9}};
    for (const auto& [width, height] : sizes) {
        const rastrel::PixelFrame frame =
            testframes::PatternFrame(width, height, [](int x, int y) { return (x * 7 + y * 3) % 5 == 0; });
        const auto png = rastrel::EncodePng(frame);
        ASSERT_TRUE(png) << ErrorOf(png);
        const Decoded decoded = Decode(*png);
        EXPECT_EQ(decoded.header.width, std::uint32_t(width));
        EXPECT_EQ(decoded.header.height, std::uint32_t(height));
        EXPECT_EQ(decoded.header.bit_depth, 1);
        EXPECT_EQ(decoded.header.color_type, SPNG_COLOR_TYPE_GRAYSCALE);
        // One byte a pixel with no row padding makes y * width + x the index below, and this
        // assertion keeps it in range.
        ASSERT_EQ(decoded.grey.size(), std::size_t(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(decoded.grey[std::size_t(y * width + x)], frame.ReadPixel(x, y) ? 0 : 255)
                    << x << "," << y << " at " << width << "x" << height;
    }
}
