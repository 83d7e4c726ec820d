// The GIF reader: plain, interlaced, with a transparent index, a frame smaller than its
// screen and several frames, each gives the frame of the same picture as a bitmap.
#include <gtest/gtest.h>

#include "kind_cases.h"

using kinds::GifCase;
using rastrel::PictureKind;

class GifKinds : public testing::TestWithParam<GifCase> {};

TEST_P(GifKinds, GiveTheFrameOfTheSamePictureAsABitmap)
{
    const kinds::Fixture f = kinds::MakeGif(GetParam());
    kinds::ExpectSameAsBitmap(f, PictureKind::Gif, GetParam().layout.screenWidth, GetParam().layout.screenHeight);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GifKinds, testing::ValuesIn(kinds::kGifCases),
                         [](const testing::TestParamInfo<GifCase>& param) { return param.param.name; });
