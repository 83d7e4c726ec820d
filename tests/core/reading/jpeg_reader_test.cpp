// The JPEG reader: each layout, baseline and progressive, samples exactly the pixels of a
// full decode and gives the frame of the same picture as a bitmap.
#include <gtest/gtest.h>

#include "core/converting/picture_sampler.h"
#include "core/converting/picture_sampling.h"
#include "core/reading/jpeg_reader.h"
#include "kind_cases.h"
#include "tests/core/support/error_of.h"

using kinds::JpegCase;
using rastrel::Colour;
using rastrel::PictureKind;

class JpegKinds : public testing::TestWithParam<JpegCase> {};

// The reader skips the rows it does not need: what it samples must still be exactly the
// pixel of a full decode, and the frame that of the full decode as a bitmap.
TEST_P(JpegKinds, SampleExactlyThePixelsOfAFullDecode)
{
    const kinds::Bytes jpeg = kinds::MakeJpeg(GetParam());
    int width = 0, height = 0;
    const std::vector<Colour> full = fixtures::DecodeJpegFully(jpeg, width, height);
    for (const kinds::Frame& frame : kinds::kFrames) {
        rastrel::PictureSampler sampler(frame.width, frame.height, rastrel::PictureSampler::Collect::Colours);
        ASSERT_EQ(ErrorOf(rastrel::ReadJpeg(rastrel::MemorySource(jpeg), sampler)), "");
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const int sx = rastrel::SampleIndex(x, frame.width, width);
                const int sy = rastrel::SampleIndex(y, frame.height, height);
                ASSERT_EQ(sampler.ColourAt(x, y), full[std::size_t(sy * width + sx)])
                    << frame.width << "x" << frame.height << " at " << x << "," << y;
            }
    }
    kinds::Fixture f;
    f.bytes = jpeg;
    f.colours = full;
    kinds::ExpectSameAsBitmap(f, PictureKind::Jpeg, width, height);
}

INSTANTIATE_TEST_SUITE_P(Layouts, JpegKinds, testing::ValuesIn(kinds::kJpegCases),
                         [](const testing::TestParamInfo<JpegCase>& param) { return param.param.name; });

// libjpeg holds a progressive file's coefficients in whole 8 x 8 blocks, a little more than
// the two bytes a sample that the limit counts: a grey 14142 x 14142 picture passes the
// limit at 400.0 MB and takes 400.1 MB, and libjpeg, given the limit as its own, refused it as
// "not valid (Backing store not supported)". The same with a lowered limit: a grey 1001 x 1001
// progressive picture (126 x 126 blocks) at exactly two bytes a sample.
TEST(JpegLimits, APictureWithinTheLimitIsNotRefusedByLibjpegsOwn)
{
    fixtures::JpegFields fields;
    fields.width = fields.height = 1001;
    fields.components = 1;
    fields.lumaH = fields.lumaV = 1;
    fields.progressive = true;
    for (int y = 0; y < fields.height; ++y)
        for (int x = 0; x < fields.width; ++x)
            fields.samples.push_back(std::uint8_t((x * 7 + y * 3) % 251));
    const kinds::Bytes jpeg = fixtures::EncodeJpeg(fields);
    const std::uint64_t limit = 1001 * 1001 * 2;

    rastrel::PictureSampler sampler(84, 48, rastrel::PictureSampler::Collect::Colours);
    EXPECT_EQ(ErrorOf(rastrel::ReadJpeg(rastrel::MemorySource(jpeg), sampler, limit)), "");
    rastrel::PictureSampler refused(84, 48, rastrel::PictureSampler::Collect::Colours);
    EXPECT_EQ(ErrorOf(rastrel::ReadJpeg(rastrel::MemorySource(jpeg), refused, limit - 1)),
              "JPEG image is too large (1001 x 1001 pixels).");
}
