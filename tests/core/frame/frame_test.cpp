/*
 * Checks a one-bit picture frame whose size is chosen at run time: how its size is limited, what
 * happens to coordinates outside it, how eight rows pack into one bank byte, and how it is
 * inverted. Pixels go in through WritePixel or from a whole PixelFrame, and come back singly
 * through ReadPixel or packed through BankByte. Each test builds its own frames, so no state
 * passes between them.
 */
#include <gtest/gtest.h>

#include "core/frame/frame.h"
#include "test_frames.h"

using rastrel::Frame;

TEST(Frame, AnySideFrom1To1024AllClear)
{
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 8}, {3, 5}, {128, 64}, {102, 37}, {1024, 1024}};
    for (const auto& [width, height] : sizes) {
        const Frame frame(width, height);
        EXPECT_EQ(frame.Width(), width);
        EXPECT_EQ(frame.Height(), height);
        // Rounds up, so a height of 5 gives one bank, 64 exactly eight, and 37 gives (37 + 7) / 8
        // = 5.
        EXPECT_EQ(frame.BankCount(), (height + 7) / 8) << width << "x" << height;
        EXPECT_EQ(frame.ReadPixel(width - 1, height - 1), 0);
    }
    // Beyond the largest side the frame stops at 1024.
    const Frame tooLarge(5000, 2000);
    EXPECT_EQ(tooLarge.Width(), 1024);
    EXPECT_EQ(tooLarge.Height(), 1024);
}

TEST(Frame, PixelsOutsideAreIgnoredAndReadAsClear)
{
    Frame frame(130, 9);
    // The last valid corner, alone in its row of the second bank; the value 5 is stored as 1.
    frame.WritePixel(129, 8, 5);
    EXPECT_EQ(frame.ReadPixel(129, 8), 1);
    frame.WritePixel(130, 0, 1);
    frame.WritePixel(0, 9, 1);
    frame.WritePixel(-1, 0, 1);
    EXPECT_EQ(frame.ReadPixel(130, 0), 0);
    EXPECT_EQ(frame.ReadPixel(0, 9), 0);
    EXPECT_EQ(frame.ReadPixel(-1, 0), 0);
    frame.WritePixel(129, 8, 0);
    EXPECT_EQ(frame.ReadPixel(129, 8), 0);
}

// The converter's frame packs exactly as the window's store: every window size, every column
// and bank of a patterned picture.
TEST(Frame, BankBytesAreTheWindowStoresForTheSamePicture)
{
    // Heights 12 and 47 end in a partly filled bank; 84 x 48 fills the window's whole store.
    for (int width : {4, 30, 84})
        for (int height : {8, 12, 47, 48}) {
            const rastrel::PixelFrame window =
                testframes::PatternFrame(width, height, [](int x, int y) { return (x * 5 + y * 3) % 7 < 3; });
            const Frame frame(window);
            ASSERT_EQ(frame.Width(), width);
            ASSERT_EQ(frame.Height(), height);
            ASSERT_EQ(frame.BankCount(), window.BankCount());
            for (int bank = 0; bank < frame.BankCount(); ++bank)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(frame.BankByte(x, bank), window.BankByte(x, bank)) << width << "x" << height;
        }
}

TEST(Frame, TopRowIsBit0AndTheLastBanksUnusedRowsAreClear)
{
    // 200 x 37: five banks, the last holding rows 32..36 in bits 0..4.
    Frame frame(200, 37);
    for (int y = 0; y < 37; ++y)
        frame.WritePixel(199, y, 1);
    // Rows 8 and 15 are the first and last of bank 1, so they give 0x01 + 0x80 = 0x81.
    frame.WritePixel(150, 8, 1);
    frame.WritePixel(150, 15, 1);
    EXPECT_EQ(frame.BankCount(), 5);
    EXPECT_EQ(frame.BankByte(199, 0), 0xFF);
    EXPECT_EQ(frame.BankByte(199, 4), 0x1F);
    EXPECT_EQ(frame.BankByte(150, 1), 0x81);
    EXPECT_EQ(frame.BankByte(150, 0), 0x00);
}

TEST(Frame, InvertSwapsEveryPixelOfTheFrame)
{
    Frame frame(3, 2);
    frame.WritePixel(1, 1, 1);
    frame.Invert();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(frame.ReadPixel(x, y), x == 1 && y == 1 ? 0 : 1) << x << "," << y;
}
