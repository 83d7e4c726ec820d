/*
 * Checks the text preview, which folds two pixel rows into one line of block characters, so that a
 * frame of height h gives h / 2 lines, rounded up. Frames are drawn as rows of characters and the
 * whole output is compared, including blanks at line ends and the final LF.
 */
#include <gtest/gtest.h>

#include "core/text/preview_text.h"
#include "test_frames.h"

namespace {

// A frame from rows of '#' (set) and '.' (clear).
rastrel::PixelFrame FrameOf(const std::vector<std::string>& rows)
{
    // The first row sets the width, so the list must not be empty and no later row may be shorter
    // than the first.
    return testframes::PatternFrame(int(rows.front().size()), int(rows.size()),
                                    [&rows](int x, int y) { return rows[std::size_t(y)][std::size_t(x)] == '#'; });
}

// Each block is a single character written as its three UTF-8 bytes, which keeps the test
// independent of the source file's encoding.
const std::string kUpper = "\xE2\x96\x80";
const std::string kLower = "\xE2\x96\x84";
const std::string kBoth = "\xE2\x96\x88";

} // namespace

TEST(BuildPreviewText, TwoRowsALineWithTheFourBlocks)
{
    // The first two rows show all four cases from left to right: neither pixel set, upper only,
    // lower only, both.
    const rastrel::PixelFrame frame = FrameOf({
        ".#.#",
        "..##",
        "#...",
        "....",
        "....",
        "....",
        "....",
        "####",
    });
    EXPECT_EQ(rastrel::BuildPreviewText(frame), " " + kUpper + kLower + kBoth + "\n" + //
                                                    kUpper + "   \n" +                 //
                                                    "    \n" +                         //
                                                    kLower + kLower + kLower + kLower + "\n");
}

TEST(BuildPreviewText, OddHeightLeavesTheLastLowerHalfClear)
{
    // A 4 x 9 frame: the ninth row stands alone on the fifth line.
    std::vector<std::string> rows(9, "####");
    // With no tenth row below it, a set pixel here can only give the upper block.
    rows[8] = "#..#";
    const std::string text = rastrel::BuildPreviewText(FrameOf(rows));
    const std::string full = kBoth + kBoth + kBoth + kBoth + "\n";
    EXPECT_EQ(text, full + full + full + full + kUpper + "  " + kUpper + "\n");
}

TEST(BuildPreviewText, EmptyLargestFrameIs24LinesOf84Blanks)
{
    rastrel::PixelFrame frame;
    frame.SetFrameSize(84, 48);
    frame.ZeroFrame();
    std::string blankLines;
    for (int line = 0; line < 24; ++line)
        blankLines += std::string(84, ' ') + "\n";
    EXPECT_EQ(rastrel::BuildPreviewText(frame), blankLines);
}
