// Inputs made to cost the converter without bound, and a converter stopped or starved part
// way: each is refused or ended with one line and exit status, and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "converter_runner.h"
#include "core/converting/picture_kinds.h"

namespace fs = std::filesystem;
using converter::CliRun;
using converter::Line;
using converter::Slurp;

namespace {

using HostileInputs = converter::ConverterTest;

// An address space the converter's own work fits in many times, far below what the inputs
// below would take unchecked.
constexpr std::uint64_t kSmallMemory = 256u << 20;

bool ReadsGif() { return rastrel::KindRow(rastrel::PictureKind::Gif).read != nullptr; }

// A GIF of `frames` frames of one black pixel on a 1 x 1 screen, 15 bytes a frame.
testbmp::Bytes OnePixelFrames(int frames)
{
    testbmp::Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, // screen, two colours
                          0, 0, 0, 255, 255, 255};
    // Descriptor of a 1 x 1 frame, then its data: LZW codes of three bits, clear (4), index 0,
    // end (5), packed from the low bit: 0x44 0x01.
    constexpr std::uint8_t kFrame[] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0};
    static_assert(sizeof kFrame == 15, "descriptor (10), code size (1), one block of 2, terminator");
    for (int i = 0; i < frames; ++i)
        gif.insert(gif.end(), std::begin(kFrame), std::end(kFrame));
    gif.push_back(0x3B);
    return gif;
}

// Every converted frame is held until the output is written: a GIF of countless one-pixel
// frames at a large --size is refused at once, not converted until memory runs out.
TEST_F(HostileInputs, FramesBeyondTheBudgetAtTheirSizeAreRefusedAtOnce)
{
    if (!ReadsGif())
        GTEST_SKIP() << "this build reads no GIF pictures";
    converter::Streams small;
    small.memoryLimit = kSmallMemory;
    small.patience = std::chrono::seconds(20);
    for (int frames : {1000, 20000}) {
        const std::string gif = Write("many.gif", OnePixelFrames(frames));
        const std::string output = WriteText("many.h", "previous");
        const CliRun run = CliWith({"--frames", "--size", "1024x1024", "--output", output, gif}, small);
        EXPECT_FALSE(run.timedOut) << frames;
        EXPECT_EQ(run.exitCode, 1) << frames;
        EXPECT_EQ(run.err, Line("GIF image is too large (" + std::to_string(frames) + " frames of 1 x 1 pixels).")) << frames;
        EXPECT_EQ(Slurp(output), "previous");
    }
    // Within the budget the same frames convert: a few at 1024 x 1024, thousands at 84 x 48.
    const CliRun fits = CliWith({"--frames", "--size", "1024x1024", Write("fits.gif", OnePixelFrames(8))}, small);
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    const CliRun small84 = CliWith({"--frames", "--format", "preview", Write("small.gif", OnePixelFrames(2000))}, small);
    EXPECT_EQ(small84.exitCode, 0) << small84.err;
}

} // namespace
