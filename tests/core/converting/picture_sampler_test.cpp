// The one sampling road: a stored picture handed over by FeedPicture (wanted rows and
// columns only, a one-bit picture's ink searched for) gives exactly what its whole rows give
// through the readers' road, TakeRow; the columns wanted; the threshold cut.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "bmp_builder.h"
#include "core/converting/picture_rows.h"
#include "core/converting/picture_sampler.h"
#include "core/converting/threshold_cut.h"

using rastrel::Colour;
using rastrel::MakeColour;
using rastrel::PictureSampler;

namespace {

struct Size {
    int width;
    int height;
};

// A size as a reader hands it over once the limits passed it.
rastrel::CheckedSize Checked(int width, int height)
{
    // The result is dereferenced without a test, so callers must pass sizes that lie within the
    // picture limits.
    return *rastrel::CheckPicture(rastrel::PictureHeader{"test", std::uint64_t(width), std::uint64_t(height)},
                                  rastrel::kMaxPictureBytes);
}

// The readers' road: every row whole, in order.
void TakeWholeRows(const rastrel::Picture& picture, PictureSampler& sampler, bool keepInk)
{
    // The two palette colours are handed over, in palette order, only for a one-bit picture whose
    // ink is to be kept. Otherwise the sampler gets no colours and treats the picture as an
    // ordinary one.
    const auto& palette = picture.Colours();
    sampler.Begin(rastrel::CheckedSize::Of(picture), keepInk && picture.IsOneBit()
                                                         ? std::optional<rastrel::TwoColours>({palette[0], palette[1]})
                                                         : std::nullopt);
    // One buffer serves all rows and is overwritten for the next one, so the sampler must have
    // taken what it needs by the time TakeRow returns.
    std::vector<Colour> row(std::size_t(picture.Width()));
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            row[std::size_t(x)] = testbmp::PixelOf(picture, x, y);
        sampler.TakeRow(y, row.data(), 0, 1);
    }
}

testbmp::Bytes Noise(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Colour> colours(std::size_t(width * height));
    for (Colour& c : colours)
        c = MakeColour(std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()));
    return testbmp::Rgb24(width, height, colours);
}

// Ink where the random number falls below `share` of 1000.
testbmp::Bytes OneBitNoise(int width, int height, unsigned seed, unsigned share, Colour colour0, Colour colour1)
{
    std::mt19937 random(seed);
    std::vector<int> ink(std::size_t(width * height));
    // A 1 selects colour1, whichever of the two is darker. With black as colour0 and a share of
    // 700, about 70% of the pixels are therefore white and 30% black.
    for (int& i : ink)
        i = random() % 1000 < share ? 1 : 0;
    return testbmp::OneBit(width, height, ink, colour0, colour1);
}

} // namespace

// Runs two samplers with the same settings over the same picture, one through FeedPicture and one
// through whole rows, and requires identical results. Any shortcut FeedPicture takes by skipping
// rows, columns or pixels must therefore leave no trace.
TEST(FeedPicture, GivesWhatTheWholeRowsGive)
{
    const Colour grey = MakeColour(90, 90, 90);
    const struct {
        const char* name;
        testbmp::Bytes bitmap;
    } pictures[] = {
        {"colour noise", Noise(203, 131, 1)},
        {"small colour noise", Noise(3, 5, 2)},
        {"sparse ink at index 1", OneBitNoise(301, 157, 3, 3, rastrel::clWhite, rastrel::clBlack)},
        {"dense ink at index 0", OneBitNoise(300, 160, 4, 700, rastrel::clBlack, rastrel::clWhite)},
        {"grey ink, lines of 8", OneBitNoise(64, 64, 5, 20, rastrel::clWhite, grey)},
        {"one colour twice", OneBitNoise(90, 50, 6, 500, grey, grey)},
        {"small one-bit", OneBitNoise(5, 3, 7, 500, rastrel::clWhite, rastrel::clBlack)},
    };
    // The sizes mix shrinking and enlarging, also within one picture: 203x131 onto 300x8 grows in
    // width and shrinks in height.
    const Size sizes[] = {{84, 48}, {20, 16}, {4, 8}, {37, 19}, {420, 240}, {300, 8}};
    for (const auto& p : pictures) {
        const rastrel::Picture picture = testbmp::MustDecode(p.bitmap);
        for (const Size size : sizes)
            for (const bool keepInk : {true, false})
                for (const auto collect : {PictureSampler::Collect::Colours, PictureSampler::Collect::Brightness}) {
                    PictureSampler stored(size.width, size.height, collect);
                    rastrel::FeedPicture(picture, stored, keepInk);
                    PictureSampler streamed(size.width, size.height, collect);
                    TakeWholeRows(picture, streamed, keepInk);
                    int differences = 0;
                    // Colour and brightness are both compared exactly, without a tolerance, and a
                    // pixel that differs in both counts once.
                    for (int y = 0; y < size.height; ++y)
                        for (int x = 0; x < size.width; ++x)
                            differences += stored.ColourAt(x, y) != streamed.ColourAt(x, y) ||
                                           stored.BrightnessAt(x, y) != streamed.BrightnessAt(x, y);
                    EXPECT_EQ(differences, 0)
                        << p.name << " onto " << size.width << "x" << size.height << (keepInk ? " keeping ink" : "")
                        << (collect == PictureSampler::Collect::Brightness ? " brightness" : "");
                }
    }
}

// Every source column is wanted only when the width shrinks and the sampler combines, either for
// two colours or for brightness. In the other cases just the columns under the target centres are
// needed.
TEST(PictureSampler, WantsTheSampledColumnsOrEveryColumnItCombines)
{
    const struct {
        int target;
        int source;
        bool twoColours;
        PictureSampler::Collect collect;
        bool every; // every source column, else the sampled ones
    } cases[] = {
        {84, 8000, false, PictureSampler::Collect::Colours, false},
        {84, 8000, true, PictureSampler::Collect::Colours, true},
        {84, 8000, false, PictureSampler::Collect::Brightness, true},
        {84, 10, true, PictureSampler::Collect::Colours, false}, // enlarged: sampled
        {84, 10, false, PictureSampler::Collect::Brightness, false},
        {37, 37, false, PictureSampler::Collect::Colours, false},
    };
    for (const auto& c : cases) {
        PictureSampler sampler(c.target, 8, c.collect);
        sampler.Begin(Checked(c.source, 8),
                      c.twoColours ? std::optional<rastrel::TwoColours>({rastrel::clBlack, rastrel::clWhite})
                                   : std::nullopt);
        std::vector<int> expected;
        if (c.every) {
            for (int s = 0; s < c.source; ++s)
                expected.push_back(s);
        } else {
            // Enlarging makes several targets fall on one source column, so the set removes
            // repeats and puts the columns in ascending order.
            std::set<int> sampled;
            for (int t = 0; t < c.target; ++t)
                sampled.insert(int((2 * std::int64_t(t) + 1) * c.source / (2 * std::int64_t(c.target))));
            // The sampled columns are those under the target centres, worked out in whole numbers:
            // for 84 from 8000, target 0 gives 8000 / 168 = 47 and target 1 gives 24000 / 168 =
            // 142. At equal widths each target gives its own column.
            expected.assign(sampled.begin(), sampled.end());
        }
        EXPECT_EQ(sampler.WantedColumns(), expected) << c.target << " from " << c.source;
    }
}

TEST(PictureSampler, PassesOverColumnsWhoseTargetsHoldTheInk)
{
    // 16 source columns onto 4: each target column covers 4 source columns.
    PictureSampler sampler(4, 1, PictureSampler::Collect::Colours);
    // Both source rows fall on the single target row, so ink found in row 0 also settles its
    // target column for row 1.
    sampler.Begin(Checked(16, 2), rastrel::TwoColours{rastrel::clWhite, rastrel::clBlack});
    EXPECT_FALSE(sampler.Matters(rastrel::clWhite));
    EXPECT_TRUE(sampler.Matters(rastrel::clBlack));
    EXPECT_EQ(sampler.NextColumnThatMatters(0, 0), 0);
    sampler.TakePixel(0, 5, rastrel::clBlack); // target column 1
    // Column 5 has settled target column 1, which covers source columns 4 to 7, so a search from 4
    // moves on to 8.
    EXPECT_EQ(sampler.NextColumnThatMatters(0, 4), 8);
    // Target column 0 has no ink yet, so its last source column is still worth reading and the
    // search returns its own starting point.
    EXPECT_EQ(sampler.NextColumnThatMatters(1, 3), 3);
    // Columns 0, 9 and 15 belong to target columns 0, 2 and 3, which completes the four together
    // with the earlier pixel.
    for (int x : {0, 9, 15})
        sampler.TakePixel(1, x, rastrel::clBlack);
    // The source width is the answer when nothing is left to read, so a caller can use it as the
    // end of its loop.
    EXPECT_EQ(sampler.NextColumnThatMatters(0, 0), 16); // all four hold the ink
    EXPECT_EQ(sampler.ColourAt(2, 0), rastrel::clBlack);
}

// The cut goes by the product of the three channels, and only a product above the threshold is
// clear. With the default threshold, 255 x 255 x 32 = 2080800 is clear and 127 cubed = 2048383 is
// set. A zero channel makes the product 0, so magenta is set even at threshold 0, and white, at
// 16581375, turns set once the threshold equals it.
TEST(Cut, SetsWhatIsNotBrightAndInvertsOnRequest)
{
    const struct {
        Colour colour;
        std::int32_t threshold;
        std::uint8_t plain;
    } cases[] = {
        {MakeColour(127, 127, 127), rastrel::kDefaultThreshold, 1},
        {MakeColour(128, 128, 128), rastrel::kDefaultThreshold, 0},
        {MakeColour(255, 255, 32), rastrel::kDefaultThreshold, 0},
        {MakeColour(255, 255, 31), rastrel::kDefaultThreshold, 1},
        {MakeColour(255, 0, 255), 0, 1},
        {rastrel::clWhite, 16581374, 0},
        {rastrel::clWhite, 16581375, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rastrel::Cut(c.colour, c.threshold, false), c.plain)
            << std::hex << c.colour << std::dec << " " << c.threshold;
        // Inversion must flip the result for the same colour and threshold, without moving the
        // boundary between the two.
        EXPECT_EQ(rastrel::Cut(c.colour, c.threshold, true), 1 - c.plain) << std::hex << c.colour;
        EXPECT_EQ(rastrel::IsBright(c.colour, c.threshold), c.plain == 0);
    }
}
