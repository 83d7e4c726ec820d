// Dithering of the kinds read by libraries: PNG (transparency laid on white first) and JPEG.
#include <gtest/gtest.h>

#include "core/converting/frame_conversion.h"
#include "picture_fixtures.h"
#include "tests/core/support/error_of.h"

using rastrel::Dither;
using rastrel::PictureKind;

namespace {

double ClearShare(const rastrel::Frame& frame)
{
    // The cast makes this a floating-point division; in integers, one clear pixel in the frame
    // would be enough to turn the quotient into 0 and the share into 1.
    return 1.0 - double(fixtures::SetPixels(frame)) / (frame.Width() * frame.Height());
}

} // namespace

TEST(Dithering, WorksForEveryKindAndTransparentIsWhite)
{
    fixtures::PngFields png; // grey 128, half of it fully transparent (white)
    png.width = 84;
    png.height = 48;
    png.colourType = 4;
    // Each pixel adds two samples, grey then alpha, so columns 0 to 41 are fully transparent and
    // columns 42 to 83 opaque.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 84; ++x)
            png.samples.insert(png.samples.end(), {128, std::uint16_t(x < 42 ? 0 : 255)});
    rastrel::ConversionSettings settings;
    settings.dither = Dither::Ordered;
    const auto c = fixtures::Convert(fixtures::EncodePng(png), PictureKind::Png, settings);
    ASSERT_TRUE(c) << ErrorOf(c);
    int leftSet = 0, rightClear = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 42; ++x) {
            leftSet += c->frame.ReadPixel(x, y);
            rightClear += c->frame.ReadPixel(x + 42, y) == 0;
        }
    EXPECT_EQ(leftSet, 0);
    // Opaque grey 128 should leave about 128/255 = 0.502 of the 2016 pixels on the right clear,
    // while the same stored grey on the left leaves none set.
    EXPECT_NEAR(rightClear / (42.0 * 48), 128 / 255.0, 0.03);

    fixtures::JpegFields jpeg;
    jpeg.width = 168;
    jpeg.height = 96;
    jpeg.components = 1;
    jpeg.lumaH = jpeg.lumaV = 1;
    jpeg.samples.assign(168 * 96, 64);
    settings.dither = Dither::FloydSteinberg;
    const auto j = fixtures::Convert(fixtures::EncodeJpeg(jpeg), PictureKind::Jpeg, settings);
    ASSERT_TRUE(j) << ErrorOf(j);
    // Grey 64 should come out about 0.251 clear.
    EXPECT_NEAR(ClearShare(j->frame), 64 / 255.0, 0.03);
}
