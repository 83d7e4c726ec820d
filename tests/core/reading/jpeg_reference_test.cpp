// The JPEG reader against djpeg, an outside decoder that reads every row in turn: in every
// sampling layout, baseline and progressive, at many frame heights, each sampled pixel is the
// pixel of djpeg's full decode. libjpeg-turbo 2.1.5 returns wrong rows after skipping from
// inside a row group of a layout whose luma (or grey) is sampled more than once vertically;
// this table is what shows the reader steers round that.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/converting/picture_sampler.h"
#include "core/platform/byte_source.h"
#include "core/reading/jpeg_reader.h"
#include "picture_fixtures.h"
#include "temp_folder.h"
#include "tests/core/support/error_of.h"

namespace {

struct Layout {
    const char* name;
    int components;
    int lumaH;
    int lumaV;
};

// Every layout a camera, an editor or cjpeg's -sample writes; chroma is always 1 x 1.
constexpr Layout kLayouts[] = {
    {"grey1x1", 1, 1, 1},   {"grey2x1", 1, 2, 1},       {"grey1x2", 1, 1, 2},   {"grey2x2", 1, 2, 2},
    {"colour444", 3, 1, 1}, {"colour422", 3, 2, 1},     {"colour420", 3, 2, 2}, {"colour440", 3, 1, 2},
    {"colour411", 3, 4, 1}, {"colourLuma1x4", 3, 1, 4}, {"colour410", 3, 4, 2}, {"colourLuma2x4", 3, 2, 4},
};

struct Case {
    Layout layout;
    bool progressive;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.layout.name << (c.progressive ? " progressive" : "");
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Layout& layout : kLayouts)
        for (bool progressive : {false, true})
            cases.push_back({layout, progressive});
    return cases;
}

// Noise, so that any two rows differ wherever they are compared.
std::vector<std::uint8_t> Noise(std::size_t count)
{
    std::vector<std::uint8_t> samples(count);
    std::uint32_t state = 12345;
    for (std::uint8_t& s : samples) {
        state = state * 1103515245u + 12345u;
        s = std::uint8_t(state >> 23);
    }
    return samples;
}

// djpeg's decode of the file as colours, row by row; empty when djpeg fails.
std::vector<rastrel::Colour> DecodeWithDjpeg(const testfiles::TempFolder& folder, const fixtures::Bytes& jpeg,
                                             int& width, int& height)
{
    const std::string in = folder.Write("picture.jpg", jpeg);
    const std::string out = folder.Path("picture.pnm");
    const std::string command = std::string(RASTREL_DJPEG) + " -pnm -outfile '" + out + "' '" + in + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    const std::string pnm = testfiles::Slurp(out);
    char kind = 0;
    int maximum = 0, consumed = 0;
    if (std::sscanf(pnm.c_str(), "P%c %d %d %d%n", &kind, &width, &height, &maximum, &consumed) != 4 || maximum != 255)
        return {};
    const int channels = kind == '5' ? 1 : 3;
    const auto* p = reinterpret_cast<const std::uint8_t*>(pnm.data()) + consumed + 1;
    if (pnm.size() != std::size_t(consumed) + 1 + std::size_t(width) * std::size_t(height) * std::size_t(channels))
        return {};
    std::vector<rastrel::Colour> colours;
    for (int i = 0; i < width * height; ++i, p += channels)
        colours.push_back(channels == 1 ? rastrel::MakeColour(p[0], p[0], p[0])
                                        : rastrel::MakeColour(p[0], p[1], p[2]));
    return colours;
}

class JpegReference : public testing::TestWithParam<Case> {};

TEST_P(JpegReference, EveryFrameHeightSamplesTheRowsOfAFullDecode)
{
    const Case& c = GetParam();
    fixtures::JpegFields fields;
    fields.width = 37;
    fields.height = 203; // a partial row group and a partial iMCU row at the bottom
    fields.components = c.layout.components;
    fields.lumaH = c.layout.lumaH;
    fields.lumaV = c.layout.lumaV;
    fields.progressive = c.progressive;
    fields.samples = Noise(std::size_t(fields.width * fields.height * fields.components));
    const fixtures::Bytes jpeg = fixtures::EncodeJpeg(fields);

    const testfiles::TempFolder folder;
    int width = 0, height = 0;
    const std::vector<rastrel::Colour> full = DecodeWithDjpeg(folder, jpeg, width, height);
    ASSERT_EQ(full.size(), std::size_t(fields.width * fields.height)) << "djpeg could not decode the file";

    // Every shrink from one row to the whole height takes rows at every offset inside a row
    // group, and skips of every length.
    for (int frameHeight = 1; frameHeight <= height; ++frameHeight) {
        rastrel::PictureSampler sampler(width, frameHeight, rastrel::PictureSampler::Collect::Colours);
        ASSERT_EQ(ErrorOf(rastrel::ReadJpeg(rastrel::MemorySource(jpeg), sampler)), "");
        for (int y = 0; y < frameHeight; ++y) {
            const int sy = rastrel::SampleIndex(y, frameHeight, height);
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(sampler.ColourAt(x, y), full[std::size_t(sy * width + x)])
                    << "frame height " << frameHeight << ", frame row " << y << " (source row " << sy << "), column "
                    << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, JpegReference, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.layout.name) +
                                    (param.param.progressive ? "Progressive" : "Baseline");
                         });

} // namespace
