// Inputs made to cost the converter without bound, and a converter stopped or starved part
// way: each is refused or ended with one line and exit status, and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "converter_runner.h"
#include "core/reading/picture_kinds.h"

#include "../core/support/sanitized_allocator.h"

namespace fs = std::filesystem;
using converter::CliRun;
using converter::Line;
using converter::Slurp;

namespace {

using HostileInputs = converter::ConverterTest;

// An address space the converter's own work fits in many times, far below what the inputs
// below would take unchecked; none for a sanitized converter, which then runs unlimited.
#ifdef RASTREL_SANITIZED_ALLOCATOR
constexpr std::uint64_t kSmallMemory = 0;
#else
constexpr std::uint64_t kSmallMemory = 256u << 20;
#endif

bool ReadsGif()
{
    return rastrel::KindRow(rastrel::PictureKind::Gif).read != nullptr;
}

// A GIF of `frames` frames of one black pixel on a 1 x 1 screen, 15 bytes a frame.
testbmp::Bytes OnePixelFrames(int frames)
{
    testbmp::Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, // screen, two colours
                          0,   0,   0,   255, 255, 255};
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
        EXPECT_EQ(run.err, Line("GIF image is too large (" + std::to_string(frames) + " frames of 1 x 1 pixels)."))
            << frames;
        EXPECT_EQ(Slurp(output), "previous");
    }
    // Within the budget the same frames convert: a few at 1024 x 1024, thousands at 84 x 48.
    const CliRun fits = CliWith({"--frames", "--size", "1024x1024", Write("fits.gif", OnePixelFrames(8))}, small);
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    const CliRun small84 =
        CliWith({"--frames", "--format", "preview", Write("small.gif", OnePixelFrames(2000))}, small);
    EXPECT_EQ(small84.exitCode, 0) << small84.err;
}

// A set of frame files is replaced all or none: frame 7 that cannot be written (here a
// folder has its name) leaves frames 0 to 6 as they were.
TEST_F(HostileInputs, AFrameSetIsReplacedAllOrNone)
{
    if (!ReadsGif())
        GTEST_SKIP() << "this build reads no GIF pictures";
    const std::string gif = Write("ten.gif", OnePixelFrames(10));
    for (int i = 0; i < 10; ++i) {
        if (i != 7)
            WriteText("frames/f_" + std::to_string(i) + ".bmp", "old");
    }
    fs::create_directories(Place("frames/f_7.bmp"));
    const CliRun run = Cli({"--frames", "--size", "8x8", "--format", "bmp", "--output", Path("frames/f_%d.bmp"), gif});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(Path("frames/f_7.bmp")), std::string::npos) << run.err;
    for (int i = 0; i < 10; ++i) {
        if (i != 7) {
            EXPECT_EQ(Slurp(Place("frames/f_" + std::to_string(i) + ".bmp")), "old") << i;
        }
    }
    EXPECT_EQ(Count("frames"), 10u) << "no temporary file";

    fs::remove(Place("frames/f_7.bmp"));
    const CliRun whole =
        Cli({"--frames", "--size", "8x8", "--format", "bmp", "--output", Path("frames/f_%d.bmp"), gif});
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_NE(Slurp(Place("frames/f_0.bmp")), "old");
    EXPECT_EQ(Count("frames"), 10u);
}

#ifndef _WIN32
// SIGINT, SIGTERM and SIGHUP while the output is written: the temporary file goes, the old
// output stays, and the status is the signal's. The signal is sent once the temporary file is
// seen; a run that ends first is tried again with the next signal.
TEST_F(HostileInputs, ASignalWhileWritingLeavesNothingBehind)
{
    if (!ReadsGif())
        GTEST_SKIP() << "this build reads no GIF pictures";
    const std::string gif = Write("big.gif", OnePixelFrames(90)); // about 50 MB of preview text
    const std::string output = WriteText("out/big.txt", "previous");
    std::vector<std::string> texts = {RASTREL_CLI, "--frames", "--size", "1024x1024", "--format",
                                      "preview",   "--output", output,   gif};
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        bool caught = false;
        for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
            const pid_t child = fork();
            if (child == 0) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                execv(argv[0], argv.data());
                _exit(127);
            }
            ASSERT_GT(child, 0);
            int status = 0;
            bool sent = false;
            while (waitpid(child, &status, WNOHANG) == 0) {
                if (!sent && Count("out") > 1) {
                    kill(child, sig);
                    sent = true;
                }
                usleep(100);
            }
            if (!sent)
                continue; // ended before its temporary file was seen
            caught = WIFSIGNALED(status);
            EXPECT_EQ(Count("out"), 1u) << "signal " << sig << ": the temporary file is removed";
            if (caught) {
                EXPECT_EQ(WTERMSIG(status), sig);
                EXPECT_EQ(Slurp(output), "previous") << sig;
            }
            WriteText("out/big.txt", "previous");
        }
        EXPECT_TRUE(caught) << "signal " << sig << " never arrived while the output was written";
    }
}

// Out of memory is an error like any other: one line, exit 1, the old output kept and no
// temporary file left, where the converter used to abort.
TEST_F(HostileInputs, OutOfMemoryIsOneLineAndExitOne)
{
    if (!ReadsGif())
        GTEST_SKIP() << "this build reads no GIF pictures";
#ifdef RASTREL_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "a sanitized converter cannot start under an address-space limit";
#endif
    // 90 frames of 1024 x 1024 are within the picture limit, but not within 128 MB.
    const std::string gif = Write("many.gif", OnePixelFrames(90));
    const std::string output = WriteText("many.h", "previous");
    converter::Streams starved;
    starved.memoryLimit = 128u << 20;
    const CliRun run = CliWith({"--frames", "--size", "1024x1024", "--output", output, gif}, starved);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Line("Cannot allocate memory."));
    EXPECT_EQ(Slurp(output), "previous");
    EXPECT_EQ(Count(), 2u) << "no temporary file"; // many.gif, many.h
}

// --output onto a loop of symbolic links fails as opening it would, and leaves the links.
TEST_F(HostileInputs, OutputOntoALinkLoopFailsWithTheSystemsReason)
{
    const std::string picture = Write("tiny.bmp", testbmp::Build({1, 1, 24, 0, {}, {}, {0, 0, 0, 0}}));
    fs::create_symlink("b.h", Place("a.h"));
    fs::create_symlink("a.h", Place("b.h"));
    const CliRun run = Cli({"--output", Path("a.h"), picture});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Line("Cannot create file \"" + Path("a.h") + "\". Too many levels of symbolic links."));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Place("a.h"))));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Place("b.h"))));
    EXPECT_EQ(Count(), 3u);
}
#endif

} // namespace
