// The byte layouts and the one-bit picture formats, end to end. (The options' words and the
// format an --output's extension chooses are tried in-process, in request_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/support/bmp_builder.h"
#include "converter_runner.h"
#include "worked_example.h"

using namespace testbmp;
using converter::CliRun;
using converter::Slurp;

namespace {

using LayoutTest = converter::ConverterTest;

// A 13 x 11 picture with no symmetry: a pixel mirrored, a row or a bank swapped, a bit order
// reversed all show in its preview.
Bytes Asymmetric()
{
    std::vector<rastrel::Colour> colours(13 * 11, 0xFFFFFF);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            if ((x * 5 + y * 3 + x * y) % 7 < 3 || x == 12 || y == 10)
                colours[std::size_t(y * 13 + x)] = 0;
    return Rgb24(13, 11, colours);
}

const std::vector<std::vector<std::string>> kLayoutOptions = {
    {},
    {"--bit-order", "msb"},
    {"--layout", "horizontal"},
    {"--layout", "horizontal", "--bit-order", "lsb"},
    {"--layout", "vertical", "--bit-order", "lsb"},
};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Each layout's bytes for the first worked example, and the same bytes back through --from-array
// with the same options or, from a header, with none: the header says its layout.
TEST_F(LayoutTest, EveryLayoutWritesItsBytesAndReadsThemBack)
{
    const std::string picture = Write("example.bmp", Example1());
    struct Case {
        std::vector<std::string> options;
        std::string initializer;
    };
    const Case cases[] = {
        {{}, "{ 0x01, 0xFF, 0x80, 0x12};"},
        {{"--bit-order", "msb"}, "{ 0x80, 0xFF, 0x01, 0x48};"},
        {{"--layout", "horizontal"}, "{ 0xC0, 0x50, 0x40, 0x40, 0x50, 0x40, 0x40, 0x60};"},
        {{"--layout", "horizontal", "--bit-order", "lsb"}, "{ 0x03, 0x0A, 0x02, 0x02, 0x0A, 0x02, 0x02, 0x06};"},
    };
    const std::string preview = Cli({"--size", "4x8", "--format", "preview", picture}).out;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const CliRun text = Cli(Join({"--size", "4x8", picture}, c.options));
        ASSERT_EQ(text.exitCode, 0) << text.err;
        EXPECT_NE(text.out.find(c.initializer), std::string::npos) << text.out;
        const CliRun back =
            CliReading(Join({"--from-array", "-", "--size", "4x8", "--format", "preview"}, c.options), text.out);
        EXPECT_EQ(back.out, preview) << back.err;

        const std::string header = Path("example.h");
        ASSERT_EQ(Cli(Join({"--size", "4x8", "--output", header, picture}, c.options)).exitCode, 0);
        const CliRun fromHeader = Cli({"--from-array", header, "--format", "preview"});
        EXPECT_EQ(fromHeader.out, preview) << Slurp(header) << fromHeader.err;
        // And a header made from that header keeps the layout byte for byte.
        const CliRun again = Cli({"--from-array", header, "--format", "c"});
        EXPECT_NE(again.out.find(c.initializer), std::string::npos) << again.out;
    }
}

// Every layout with every option that shapes the frame: the frame is the same, only its bytes
// lie otherwise, so the preview read back from each is the preview of pages.
TEST_F(LayoutTest, LayoutsTakeEveryShapingOption)
{
    const std::string picture = Write("odd.bmp", Asymmetric());
    const std::vector<std::vector<std::string>> shapings = {
        {"--size", "9x7"},
        {"--size", "17x20", "--fit", "contain"},
        {"--size", "9x17", "--fit", "cover", "--invert"},
        {"--size", "130x9", "--dither", "ordered"},
        {"--size", "9x7", "--frames"}, // a still picture is one frame, with its animation's tables
    };
    for (const auto& shaping : shapings) {
        std::vector<std::string> still = shaping; // the preview of --frames names its frames
        still.erase(std::remove(still.begin(), still.end(), "--frames"), still.end());
        const std::string preview = Cli(Join(Join(still, {"--format", "preview"}), {picture})).out;
        ASSERT_FALSE(preview.empty());
        for (const auto& layout : kLayoutOptions) {
            SCOPED_TRACE(testing::PrintToString(shaping) + testing::PrintToString(layout));
            const std::string header = Path("odd.h");
            const CliRun made = Cli(Join(Join(shaping, layout), {"--output", header, picture}));
            ASSERT_EQ(made.exitCode, 0) << made.err;
            EXPECT_EQ(Cli(Join(Join(shaping, layout), {"--output", header, "--check", picture})).exitCode, 0);
            EXPECT_EQ(Cli({"--from-array", header, "--format", "preview"}).out, preview);
        }
    }
}

TEST_F(LayoutTest, TheOutputsExtensionChoosesTheFormat)
{
    const std::string picture = Write("example.bmp", Example1());
    const struct {
        std::string name;
        std::string begins;
    } cases[] = {
        {"logo.h", "/* Made by rastrel-cli from example.bmp"},
        {"logo.HPP", "/* Made by rastrel-cli from example.bmp"},
        {"logo.c", "static const char lcd_image_mas[4] =\r\n"},
        {"logo.txt", "static const char lcd_image_mas[4] =\r\n"},
        {"logo", "static const char lcd_image_mas[4] =\r\n"},
        {"logo.bmp", "BM"},
        {"logo.pbm", "P4\n4 8\n"},
        {"logo.xbm", "#define example_width 4\n#define example_height 8\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli({"--size", "4x8", "--output", Path(c.name), picture});
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        EXPECT_EQ(Slurp(Path(c.name)).rfind(c.begins, 0), 0u) << c.name << ": " << Slurp(Path(c.name));
    }
    // --format still wins over the extension.
    ASSERT_EQ(Cli({"--size", "4x8", "--format", "c", "--output", Path("as-c.h"), picture}).exitCode, 0);
    EXPECT_EQ(Slurp(Path("as-c.h")), kExample1Text);
}

// XBM and PBM as X11 and netpbm define them, and read back as pictures.
TEST_F(LayoutTest, XbmAndPbmWriteTheirStandardFilesAndReadBack)
{
    const std::string picture = Write("example.bmp", Example1());
    const CliRun xbm = Cli({"--size", "4x8", "--format", "xbm", picture});
    EXPECT_EQ(xbm.exitCode, 0) << xbm.err;
    EXPECT_EQ(xbm.out, "#define example_width 4\n#define example_height 8\nstatic unsigned char example_bits[] = {\n"
                       "   0x03, 0x0a, 0x02, 0x02, 0x0a, 0x02, 0x02, 0x06};\n");
    EXPECT_EQ(
        Cli({"--size", "4x8", "--format", "xbm", "--name", "splash", picture}).out.rfind("#define splash_width", 0),
        0u);
    ASSERT_EQ(Cli({"--size", "4x8", "--output", Path("x.pbm"), picture}).exitCode, 0);
    EXPECT_EQ(Slurp(Path("x.pbm")), std::string("P4\n4 8\n\xC0\x50\x40\x40\x50\x40\x40\x60", 15));
    ASSERT_EQ(Cli({"--size", "4x8", "--output", Path("x.xbm"), picture}).exitCode, 0);
    for (const char* file : {"x.pbm", "x.xbm"}) {
        const CliRun back = Cli({"--size", "4x8", Path(file)});
        EXPECT_EQ(back.out, kExample1Text) << file << ": " << back.err;
    }
    // --from-array takes an X bitmap's text too, its size and layout from its own macros.
    const CliRun fromArray = Cli({"--from-array", Path("x.xbm"), "--format", "c"});
    EXPECT_EQ(fromArray.out.find("{ 0x03, 0x0A, 0x02,"), fromArray.out.find('{')) << fromArray.out << fromArray.err;
    // A terminal gets no binary PBM, but an XBM is text. (Without a terminal both are written.)
    ASSERT_EQ(Cli({"--size", "4x8", "--format", "xbm", "--frames", "--output", Path("f_%d.xbm"), picture}).exitCode, 0);
    EXPECT_EQ(Slurp(Path("f_0.xbm")).rfind("#define example_0_width 4\n", 0), 0u);
}

TEST_F(LayoutTest, ThresholdTakesANumberOrAPercentageOfBrightness)
{
    // Greys 127 and 128: the default and 50% put the first on black and the second on white.
    const std::string greys =
        Write("greys.bmp", Rgb24(2, 1, {rastrel::MakeColour(127, 127, 127), rastrel::MakeColour(128, 128, 128)}));
    const struct {
        std::string threshold;
        std::string bytes;
    } cases[] = {
        {"2074602", "{ 0x01, 0x00};"}, {"50%", "{ 0x01, 0x00};"},   {"0%", "{ 0x00, 0x00};"},
        {"100%", "{ 0x01, 0x01};"},    {"49.7%", "{ 0x00, 0x00};"}, {"50.2%", "{ 0x01, 0x01};"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli({"--size", "2x1", "--threshold", c.threshold, greys});
        EXPECT_EQ(run.exitCode, 0) << c.threshold << ": " << run.err;
        EXPECT_NE(run.out.find(c.bytes), std::string::npos) << c.threshold << ": " << run.out;
    }
}
