// Dithering: grey comes out as its share of clear pixels, black and white stay whole, the
// threshold moves the middle, inversion swaps afterwards, and the brightness is the mean over
// each frame pixel's footprint.
#include <gtest/gtest.h>

#include <cmath>

#include "bmp_builder.h"
#include "core/converting/dithering.h"
#include "core/converting/frame_conversion.h"
#include "picture_fixtures.h"
#include "tests/core/support/error_of.h"

using rastrel::Dither;
using rastrel::MakeColour;
using rastrel::PictureKind;

namespace {

constexpr Dither kMethods[] = {Dither::FloydSteinberg, Dither::Atkinson, Dither::Ordered};

const char* Name(Dither method)
{
    switch (method) {
    case Dither::FloydSteinberg:
        return "floyd-steinberg";
    case Dither::Atkinson:
        return "atkinson";
    case Dither::Ordered:
        return "ordered";
    case Dither::None:
        break;
    }
    return "none";
}

rastrel::Frame Convert(const testbmp::Bytes& bitmap, Dither method, std::int32_t threshold = rastrel::kDefaultThreshold,
                       bool invert = false)
{
    rastrel::ConversionSettings settings;
    settings.dither = method;
    settings.threshold = threshold;
    settings.invert = invert;
    const auto c = fixtures::Convert(bitmap, PictureKind::Bmp, settings);
    if (!c)
        throw std::runtime_error(ErrorOf(c));
    return c->frame;
}

testbmp::Bytes Grey(int g, int width = 84, int height = 48)
{
    const auto v = std::uint8_t(g);
    return testbmp::Rgb24(width, height,
                          std::vector<rastrel::Colour>(std::size_t(width * height), MakeColour(v, v, v)));
}

double ClearShare(const rastrel::Frame& frame)
{
    return 1.0 - double(fixtures::SetPixels(frame)) / (frame.Width() * frame.Height());
}

} // namespace

TEST(Dithering, UniformGreyGivesItsShareOfClearPixels)
{
    for (Dither method : kMethods) {
        // Atkinson passes on only six eighths of its error, so its greys drift further.
        const double tolerance = method == Dither::Atkinson ? 0.12 : 0.03;
        for (int g : {16, 48, 64, 100, 128, 160, 192, 230}) {
            const double share = ClearShare(Convert(Grey(g), method));
            EXPECT_NEAR(share, g / 255.0, tolerance) << Name(method) << " grey " << g;
        }
    }
}

TEST(Dithering, BlackStaysSetAndWhiteClear)
{
    for (Dither method : kMethods) {
        EXPECT_EQ(fixtures::SetPixels(Convert(Grey(0), method)), 84 * 48) << Name(method);
        EXPECT_EQ(fixtures::SetPixels(Convert(Grey(255), method)), 0) << Name(method);
        // Black is set whatever the threshold, short of none at all.
        EXPECT_EQ(fixtures::SetPixels(Convert(Grey(0), method, 20000000 / 2)), 84 * 48) << Name(method);
    }
}

TEST(Dithering, ARampGetsLighterFromLeftToRight)
{
    std::vector<rastrel::Colour> ramp;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 256; ++x)
            ramp.push_back(MakeColour(std::uint8_t(x), std::uint8_t(x), std::uint8_t(x)));
    const testbmp::Bytes bitmap = testbmp::Rgb24(256, 48, ramp);
    for (Dither method : kMethods) {
        const rastrel::Frame frame = Convert(bitmap, method);
        // Four bands of 21 columns: the share of clear pixels follows the mean grey of each.
        double previous = -1;
        for (int band = 0; band < 4; ++band) {
            int clear = 0;
            for (int x = band * 21; x < (band + 1) * 21; ++x)
                for (int y = 0; y < 48; ++y)
                    clear += frame.ReadPixel(x, y) == 0;
            const double share = clear / (21.0 * 48);
            EXPECT_NEAR(share, (band + 0.5) / 4, 0.1) << Name(method) << " band " << band;
            EXPECT_GT(share, previous) << Name(method) << " band " << band;
            previous = share;
        }
    }
}

TEST(Dithering, TheThresholdMovesTheMiddle)
{
    // The cube root of the threshold comes out half set: grey 100 at threshold 100^3 is half,
    // a higher threshold darkens it and a lower one lightens it by the two-part mapping.
    for (Dither method : {Dither::FloydSteinberg, Dither::Ordered}) {
        EXPECT_NEAR(ClearShare(Convert(Grey(100), method, 100 * 100 * 100)), 0.5, 0.03) << Name(method);
        EXPECT_NEAR(ClearShare(Convert(Grey(100), method, 200 * 200 * 200)), 100 / 400.0, 0.03) << Name(method);
        EXPECT_NEAR(ClearShare(Convert(Grey(100), method, 50 * 50 * 50)), 0.5 + 50 / 410.0, 0.03) << Name(method);
    }
    EXPECT_NEAR(rastrel::BrightnessLevel(127.5, rastrel::kDefaultThreshold), 0.5, 0.002);
    EXPECT_DOUBLE_EQ(rastrel::BrightnessLevel(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(rastrel::BrightnessLevel(255, 1000), 1.0);
}

TEST(Dithering, InversionSwapsSetAndClearAfterwards)
{
    std::vector<rastrel::Colour> picture;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 84; ++x)
            picture.push_back(MakeColour(std::uint8_t(x * 3), std::uint8_t(y * 5), std::uint8_t(200 - x)));
    const testbmp::Bytes bitmap = testbmp::Rgb24(84, 48, picture);
    for (Dither method : kMethods) {
        const rastrel::Frame plain = Convert(bitmap, method);
        const rastrel::Frame inverted = Convert(bitmap, method, rastrel::kDefaultThreshold, true);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 84; ++x)
                ASSERT_NE(plain.ReadPixel(x, y), inverted.ReadPixel(x, y)) << Name(method) << " " << x << "," << y;
    }
}

TEST(Dithering, AveragesOverTheFootprintInsteadOfSampling)
{
    // A fine checkerboard shrunk 4:1 is mid grey to dithering; sampling would see one colour.
    std::vector<rastrel::Colour> checks;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 336; ++x)
            checks.push_back((x + y) % 2 ? rastrel::clWhite : rastrel::clBlack);
    const testbmp::Bytes bitmap = testbmp::Rgb24(336, 192, checks);
    const double sampled = ClearShare(Convert(bitmap, Dither::None));
    EXPECT_TRUE(sampled == 0.0 || sampled == 1.0) << sampled;
    // The mean of the cube roots: half the pixels at 255, half at 0.
    EXPECT_NEAR(ClearShare(Convert(bitmap, Dither::Ordered)), 0.5, 0.03);
    EXPECT_NEAR(ClearShare(Convert(bitmap, Dither::FloydSteinberg)), 0.5, 0.03);
}
