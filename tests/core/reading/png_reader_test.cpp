// The PNG reader: each colour type, depth and interlacing gives the frame that the same
// picture gives as a bitmap; sixteen-bit channels and partial transparency as a bitmap's.
#include <gtest/gtest.h>

#include "kind_cases.h"
#include "tests/core/support/error_of.h"

using kinds::PngCase;
using rastrel::PictureKind;

class PngKinds : public testing::TestWithParam<PngCase> {};

TEST_P(PngKinds, GiveTheFrameOfTheSamePictureAsABitmap)
{
    const kinds::Fixture f = kinds::MakePng(GetParam());
    kinds::ExpectSameAsBitmap(f, PictureKind::Png, kinds::kWidth, kinds::kHeight);
}

INSTANTIATE_TEST_SUITE_P(ColourTypesAndDepths, PngKinds, testing::ValuesIn(kinds::kPngCases),
                         [](const testing::TestParamInfo<PngCase>& param) { return param.param.name; });

TEST(PngReader, SixteenBitChannelsWidenAsBitmapChannelsDo)
{
    // 32895 * 255 / 65535 is 127.99: 127 by the bitmap rule (dark), 128 by dropping the low byte.
    for (const auto& [grey, set] : {std::pair<std::uint16_t, int>{32895, 1}, {32896, 0}, {65535, 0}, {255, 1}}) {
        fixtures::PngFields png;
        png.width = 3;
        png.height = 2;
        png.bitDepth = 16;
        png.samples.assign(6, grey);
        const auto c = fixtures::Convert(fixtures::EncodePng(png), PictureKind::Png);
        ASSERT_TRUE(c) << ErrorOf(c);
        EXPECT_EQ(fixtures::SetPixels(c->frame), set * 84 * 48) << grey;
    }
}

TEST(Transparency, HalfTransparentBlackIsLaidOverWhite)
{
    // Black at alpha a over white gives 255 - a, rounded: alpha 128 is 127 (dark),
    // alpha 127 is 128 (bright) at the default threshold.
    for (const auto& [alpha, set] :
         {std::pair<std::uint16_t, bool>{128, true}, {127, false}, {255, true}, {0, false}}) {
        fixtures::PngFields png;
        png.width = png.height = 2;
        png.colourType = 6;
        png.samples.assign(16, 0); // four black pixels of that alpha
        for (std::size_t i = 3; i < png.samples.size(); i += 4)
            png.samples[i] = alpha;
        const auto c = fixtures::Convert(fixtures::EncodePng(png), PictureKind::Png);
        ASSERT_TRUE(c) << ErrorOf(c);
        EXPECT_EQ(fixtures::SetPixels(c->frame), set ? 84 * 48 : 0) << alpha;
    }
}
