/*
 * Checks how a picture becomes the black-and-white pixels of a frame. The tests build small
 * bitmaps in memory, decode them, turn them into a pair of rasters with ConvertPicture and copy
 * the result into a PixelFrame with ApplyPicture, so the conversion must come first. A dark source
 * gives a set pixel (1), a bright one a clear pixel (0), and the invert flag swaps them. The
 * rasters outlive a conversion, which is why the later tests look at what lies outside the
 * converted corner.
 */
#include <gtest/gtest.h>

#include "bmp_builder.h"
#include "core/converting/picture_sampling.h"
#include "core/converting/raster_conversion.h"

using namespace testbmp;
using rastrel::Colour;
using rastrel::ConversionRasters;
using rastrel::MakeColour;
using rastrel::PixelFrame;

namespace {

// With equal channels the product is g cubed, so neighbouring levels make a tight pair around the
// default threshold: 127 gives 2048383 and 128 gives 2097152.
Colour Grey(int g)
{
    return MakeColour(std::uint8_t(g), std::uint8_t(g), std::uint8_t(g));
}

PixelFrame Frame(int width, int height)
{
    PixelFrame frame;
    frame.SetFrameSize(width, height);
    frame.ZeroFrame();
    return frame;
}

// Converts and applies a picture (or none) and returns the frame's pixels row by row.
std::vector<int> Cells(const PixelFrame& frame)
{
    std::vector<int> cells;
    for (int y = 0; y < frame.FrameHeight; ++y)
        for (int x = 0; x < frame.FrameWidth; ++x)
            cells.push_back(frame.ReadPixel(x, y));
    return cells;
}

// The rasters are new on each call, so nothing from an earlier conversion can leak into the
// result. The frame may be reused, since ApplyPicture rewrites the pixels within its size.
std::vector<int> ConvertAndApply(PixelFrame& frame, const rastrel::Picture* picture,
                                 std::int32_t threshold = rastrel::kDefaultThreshold, bool invert = false)
{
    ConversionRasters rasters;
    rastrel::ConvertPicture(rasters, frame, picture, threshold, invert);
    rastrel::ApplyPicture(rasters, frame, {});
    return Cells(frame);
}

} // namespace

TEST(IsBright, ProductOfTheChannelsAgainstTheThreshold)
{
    // The default threshold is pinned from both sides: 127 cubed (2048383) must not exceed it,
    // while 255 * 255 * 32 (2080800) must. A zero channel makes the product 0, which is not above
    // 0, so even pure red or yellow is dark at the lowest threshold. White gives 16581375, the
    // largest product there is.
    const struct {
        Colour colour;
        std::int32_t threshold;
        bool bright;
    } cases[] = {
        {Grey(127), rastrel::kDefaultThreshold, false},
        {Grey(128), rastrel::kDefaultThreshold, true},
        {MakeColour(255, 255, 32), rastrel::kDefaultThreshold, true},
        {MakeColour(255, 255, 31), rastrel::kDefaultThreshold, false},
        {MakeColour(255, 0, 0), 0, false},
        {MakeColour(0, 255, 0), 0, false},
        {MakeColour(0, 0, 255), 0, false},
        {MakeColour(255, 255, 0), 0, false},
        {MakeColour(1, 1, 1), 0, true},
        {0xFFFFFF, 16581374, true},
        {0xFFFFFF, 16581375, false}, // equal is not above
        {0xFFFFFF, rastrel::kMaxThreshold, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rastrel::IsBright(c.colour, c.threshold), c.bright)
            << std::hex << c.colour << std::dec << " at " << c.threshold;
}

TEST(ConvertPicture, ExactSizePictureDecidesEveryPixelByItsOwnSource)
{
    std::vector<Colour> colours;
    std::vector<int> dark;
    for (int i = 0; i < 32; ++i) {
        // As 7 leaves 1 when divided by 3, this is true for multiples of 3. Rows are 4 wide, so
        // the dark cells shift from row to row (x = 0 and 3, then 2, then 1), and a swapped row or
        // mirrored column would show.
        const bool isDark = (i * 7) % 3 == 0;
        colours.push_back(isDark ? Grey(127) : Grey(128));
        dark.push_back(isDark ? 1 : 0);
    }
    const rastrel::Picture picture = MustDecode(Rgb24(4, 8, colours));
    PixelFrame frame = Frame(4, 8);
    EXPECT_EQ(ConvertAndApply(frame, &picture), dark);

    std::vector<int> light(dark);
    for (int& v : light)
        v = 1 - v;
    EXPECT_EQ(ConvertAndApply(frame, &picture, rastrel::kDefaultThreshold, true), light);
}

TEST(ConvertPicture, ZeroChannelsAreAlwaysDarkAndTheThresholdEndsAreAllOrNothing)
{
    // The first four colours form the top row and have a product of 0. The other four give 1,
    // 8000000, 16581375 and 67500, which are above threshold 0 but not above the maximum.
    const rastrel::Picture picture =
        MustDecode(Rgb24(4, 2,
                         {MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255), 0, Grey(1), Grey(200),
                          0xFFFFFF, MakeColour(3, 250, 90)}));
    PixelFrame frame = Frame(4, 8);
    const std::vector<int> atZero = ConvertAndApply(frame, &picture, 0);
    // Rows 0..3 of the frame come from the picture's top row, 4..7 from its bottom row.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(atZero[std::size_t(y * 4 + x)], y < 4 ? 1 : 0) << x << "," << y;
    for (int v : ConvertAndApply(frame, &picture, rastrel::kMaxThreshold))
        EXPECT_EQ(v, 1);
    for (int v : ConvertAndApply(frame, &picture, rastrel::kMaxThreshold, true))
        EXPECT_EQ(v, 0);
}

TEST(ConvertPicture, TwoByTwoPictureFillsQuartersOfTheLargestFrame)
{
    const rastrel::Picture picture = MustDecode(Rgb24(2, 2, {0, 0xFFFFFF, 0xFFFFFF, 0}));
    PixelFrame frame = Frame(84, 48);
    ConvertAndApply(frame, &picture);
    // Each source pixel covers 42 x 24 frame pixels. The two comparisons agree in the top left and
    // bottom right quarters, where the source is black.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 84; ++x)
            ASSERT_EQ(frame.ReadPixel(x, y), (x < 42) == (y < 24) ? 1 : 0) << x << "," << y;
}

TEST(ConvertPicture, IntegerShrinkSamplesTheCentreOfEachFootprint)
{
    // 12 x 16 columns of grey levels; a 4 x 8 frame samples columns 1, 4, 7, 10 and rows 1, 3, ...
    std::vector<Colour> colours;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x)
            colours.push_back(x % 3 == 1 && y % 2 == 1 ? 0 : 0xFFFFFF);
    const rastrel::Picture picture = MustDecode(Rgb24(12, 16, colours));
    PixelFrame frame = Frame(4, 8);
    for (int v : ConvertAndApply(frame, &picture))
        EXPECT_EQ(v, 1);
    // Arguments are the target index, the target size and the source size. Target 3 of 4 covers
    // source columns 9 to 11, whose centre is 10.
    EXPECT_EQ(rastrel::SampleIndex(0, 4, 12), 1);
    EXPECT_EQ(rastrel::SampleIndex(3, 4, 12), 10);
    EXPECT_EQ(rastrel::SampleIndex(0, 84, 2), 0);
    EXPECT_EQ(rastrel::SampleIndex(83, 84, 2), 1);
}

TEST(ConvertPicture, ThinBlackLineOfAOneBitPictureSurvivesAShrink)
{
    // 40 x 40, black on white: one vertical line at x = 0 and one horizontal line at y = 39;
    // the centre samples of a 4 x 8 frame never fall on either.
    const struct {
        const char* name;
        Colour colour0, colour1; // ink marks take entry 1
    } palettes[] = {
        {"white at 0, black at 1", 0xFFFFFF, 0},
        {"black at 0, white at 1 (ink is entry 0)", 0, 0xFFFFFF},
    };
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        // Ink is the black entry, whichever index it has. The second palette swaps the indexes but
        // not the look, so both rounds expect the same frame.
        const bool inkIsEntry1 = p.colour1 == 0;
        std::vector<int> ink(1600, inkIsEntry1 ? 0 : 1);
        for (int i = 0; i < 40; ++i) {
            ink[std::size_t(i * 40)] = inkIsEntry1 ? 1 : 0;
            ink[std::size_t(39 * 40 + i)] = inkIsEntry1 ? 1 : 0;
        }
        const rastrel::Picture picture = MustDecode(OneBit(40, 40, ink, p.colour0, p.colour1));
        PixelFrame frame = Frame(4, 8);
        ConvertAndApply(frame, &picture);
        // A frame pixel covers 10 x 5 source pixels. The line at x = 0 falls in frame column 0 and
        // the one at y = 39 in frame row 7 (source rows 35 to 39), though the samples nearest to
        // them are at x = 5 and y = 37.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(frame.ReadPixel(x, y), (x == 0 || y == 7) ? 1 : 0) << x << "," << y;
    }
}

TEST(ConvertPicture, OneBitPictureIsSampledWhenEnlarged)
{
    const rastrel::Picture picture = MustDecode(OneBit(2, 1, {1, 0}, 0xFFFFFF, 0));
    PixelFrame frame = Frame(4, 8);
    ConvertAndApply(frame, &picture);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(frame.ReadPixel(x, y), x < 2 ? 1 : 0);
}

TEST(ConvertPicture, WithoutAPictureTheWhiteWorkRasterGivesAllClearOrInvertedAllSet)
{
    PixelFrame frame = Frame(84, 48);
    for (int v : ConvertAndApply(frame, nullptr))
        EXPECT_EQ(v, 0);
    for (int v : ConvertAndApply(frame, nullptr, rastrel::kDefaultThreshold, true))
        EXPECT_EQ(v, 1);
}

TEST(ConvertPicture, WritesOnlyTheFramesCornerOfBothRasters)
{
    const rastrel::Picture picture = MustDecode(Rgb24(1, 1, {0}));
    PixelFrame frame = Frame(4, 8);
    ConversionRasters rasters;
    rastrel::ConvertPicture(rasters, frame, &picture, rastrel::kDefaultThreshold, false);
    // The converted raster holds a 2 x 2 block for each frame pixel, so a 4 x 8 frame fills 8 x 16
    // cells there but 4 x 8 in the work raster. The remaining cells keep the white that new
    // rasters start with.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 168; ++x)
            ASSERT_EQ(rasters.ConvertedRaster.At(x, y), (x < 8 && y < 16) ? 0u : 0xFFFFFFu) << x << "," << y;
    for (int y = 0; y < 81; ++y)
        for (int x = 0; x < 105; ++x)
            ASSERT_EQ(rasters.WorkRaster.At(x, y), (x < 4 && y < 8) ? 0u : 0xFFFFFFu) << x << "," << y;
}

TEST(ApplyPicture, LargerFrameAfterASmallConversionTakesTheRestFromTheStartUpWhite)
{
    const rastrel::Picture black = MustDecode(Rgb24(1, 1, {0}));
    PixelFrame frame = Frame(84, 48);
    ConversionRasters rasters;
    rastrel::ConvertPicture(rasters, frame, nullptr, rastrel::kDefaultThreshold, false); // start-up
    frame.SetFrameSize(40, 16);
    frame.ZeroFrame();
    // This overwrites only the corner for 40 x 16; the white of the first conversion stays around
    // it and is what the enlarged frame picks up below.
    rastrel::ConvertPicture(rasters, frame, &black, rastrel::kDefaultThreshold, false);
    frame.SetFrameSize(84, 48);
    frame.ZeroFrame();
    std::vector<std::tuple<int, int, int>> drawn;
    rastrel::ApplyPicture(rasters, frame, [&](int x, int y, std::uint8_t v) { drawn.emplace_back(x, y, v); });
    ASSERT_EQ(drawn.size(), 84u * 48u);
    EXPECT_EQ(drawn.front(), std::make_tuple(0, 0, 1));
    EXPECT_EQ(drawn[1], std::make_tuple(1, 0, 1)) << "row by row, left to right";
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 84; ++x)
            ASSERT_EQ(frame.ReadPixel(x, y), (x < 40 && y < 16) ? 1 : 0) << x << "," << y;
}

TEST(ApplyPicture, LeavesCellsOutsideTheFrameAndTheFrameSizeAlone)
{
    PixelFrame frame = Frame(84, 48);
    // Set while the frame is still large, this pixel ends up outside once the size shrinks to 8 x
    // 8. It must survive both the resize and the apply.
    frame.WritePixel(50, 30, 1);
    frame.SetFrameSize(8, 8);
    ConversionRasters rasters;
    // Without a picture the source is white, which is bright at threshold 0; inverting turns it
    // into set pixels, so cells that were written differ from the zeroed ones.
    rastrel::ConvertPicture(rasters, frame, nullptr, 0, true);
    rastrel::ApplyPicture(rasters, frame, {});
    EXPECT_EQ(frame.FrameWidth, 8);
    EXPECT_EQ(frame.FrameHeight, 8);
    EXPECT_EQ(frame.PixelMatrix[50][30], 1);
    EXPECT_EQ(frame.PixelMatrix[8][0], 0);
    EXPECT_EQ(frame.ReadPixel(7, 7), 1);
}
