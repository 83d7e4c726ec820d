/*
 * Checks a pixel store of fixed size, 84 x 48 cells of one byte, in which the frame's current size
 * decides the cells that take part. Tests go through WritePixel, ReadPixel and BankByte, and look
 * straight into PixelMatrix where they must see cells the frame hides. Cells outside a smaller
 * frame keep their old values, and ZeroFrame clears just the current size, so a frame made larger
 * again needs ZeroFrame after SetFrameSize.
 */
#include <gtest/gtest.h>

#include "core/frame/pixel_frame.h"
#include "test_frames.h"

using rastrel::PixelFrame;
using testframes::ClearedFrame;

TEST(PixelFrame, StoreIsColumnMajorSoCellXYIsElementX48PlusY)
{
    PixelFrame frame = ClearedFrame(84, 48);
    frame.WritePixel(83, 47, 1);
    frame.WritePixel(1, 2, 1);
    const std::uint8_t* flat = &frame.PixelMatrix[0][0];
    // One byte for each of 84 * 48 cells and no padding, which the flat indexes below rely on:
    // (83, 47) is 83 * 48 + 47 = 4031, the last byte.
    static_assert(sizeof(frame.PixelMatrix) == 4032);
    EXPECT_EQ(flat[4031], 1);
    EXPECT_EQ(flat[1 * 48 + 2], 1);
    // This is cell (2, 1), which would be set if x and y were swapped in the layout.
    EXPECT_EQ(flat[2 * 48 + 1], 0);
}

TEST(PixelFrame, SetFrameSizeTakesTheSizeAndCellSize8)
{
    PixelFrame frame;
    frame.SetFrameSize(40, 16);
    EXPECT_EQ(frame.FrameWidth, 40);
    EXPECT_EQ(frame.FrameHeight, 16);
    EXPECT_EQ(frame.CellSize, 8);
}

TEST(PixelFrame, LastWriteWinsAndOnlyZeroOrOneIsStored)
{
    PixelFrame frame = ClearedFrame(4, 8);
    frame.WritePixel(2, 3, 1);
    frame.WritePixel(2, 3, 0);
    EXPECT_EQ(frame.ReadPixel(2, 3), 0);
    frame.WritePixel(2, 3, 7);
    EXPECT_EQ(frame.ReadPixel(2, 3), 1);
}

TEST(PixelFrame, SmallerFrameLeavesCellsOutsideAloneAndLargerFrameClearsThemAgain)
{
    PixelFrame frame = ClearedFrame(84, 48);
    // Every cell starts set, so that a cell ZeroFrame skips can be told from one it clears.
    for (int x = 0; x < 84; ++x)
        for (int y = 0; y < 48; ++y)
            frame.WritePixel(x, y, 1);

    frame.SetFrameSize(40, 16);
    frame.ZeroFrame();
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(frame.ReadPixel(x, y), 0) << x << "," << y;
    // The first column to the right, the first row below and the far corner are read from the
    // matrix itself, because ReadPixel gives 0 there whatever the cells hold.
    EXPECT_EQ(frame.PixelMatrix[40][0], 1);
    EXPECT_EQ(frame.PixelMatrix[0][16], 1);
    EXPECT_EQ(frame.PixelMatrix[83][47], 1);
    // Outside the frame nothing is read: a cell there reads as clear.
    EXPECT_EQ(frame.ReadPixel(40, 0), 0);
    EXPECT_EQ(frame.BankByte(0, 1), 0x00);

    frame.SetFrameSize(84, 48);
    frame.ZeroFrame();
    for (const auto& column : frame.PixelMatrix)
        for (std::uint8_t cell : column)
            ASSERT_EQ(cell, 0);
}

TEST(PixelFrame, WritesOutsideTheFrameAreIgnored)
{
    PixelFrame frame = ClearedFrame(4, 8);
    // The matrix has room at x = 4 and y = 8, so a write that missed the size check would leave a
    // 1 there.
    frame.WritePixel(4, 0, 1);
    frame.WritePixel(0, 8, 1);
    frame.WritePixel(-1, 0, 1);
    EXPECT_EQ(frame.PixelMatrix[4][0], 0);
    EXPECT_EQ(frame.PixelMatrix[0][8], 0);
}

// A pattern within one bank. The test adds 8 * bank to its rows, so all six banks must give the
// same byte.
struct BankCase {
    const char* name;
    std::vector<int> rows; // rows of the bank that are set
    std::uint8_t expected;
};

TEST(PixelFrame, BankByteHasTheTopRowInBitZero)
{
    const BankCase cases[] = {
        {"top row only", {0}, 0x01},
        {"bottom row only", {7}, 0x80},
        {"all eight rows", {0, 1, 2, 3, 4, 5, 6, 7}, 0xFF},
        {"rows 1 and 4", {1, 4}, 0x12},
        {"nothing", {}, 0x00},
    };
    for (const BankCase& c : cases) {
        for (int bank = 0; bank < 6; ++bank) {
            SCOPED_TRACE(std::string(c.name) + ", bank " + std::to_string(bank));
            // A new frame for each bank keeps the rows of earlier banks out of the result.
            PixelFrame frame = ClearedFrame(84, 48);
            for (int r : c.rows)
                frame.WritePixel(5, 8 * bank + r, 1);
            // Row r adds 1 << r: rows 1 and 4 give 0x02 + 0x10 = 0x12. The columns on either side
            // must stay empty.
            EXPECT_EQ(frame.BankByte(5, bank), c.expected);
            EXPECT_EQ(frame.BankByte(4, bank), 0x00);
            EXPECT_EQ(frame.BankByte(6, bank), 0x00);
        }
    }
}

TEST(PixelFrame, HeightOffTheStepAddsAPartialBankWhoseMissingRowsAreZero)
{
    PixelFrame frame = ClearedFrame(84, 48);
    frame.WritePixel(0, 12, 1); // left over from the larger frame, below the new one
    frame.SetFrameSize(84, 12);
    frame.WritePixel(0, 8, 1);
    frame.WritePixel(0, 11, 1);
    // WritePixel would ignore row 12 now, so the cell is set directly: BankByte itself has to
    // leave it out. Rows 8 and 11 give 0x01 + 0x08 = 0x09, and row 12 would add 0x10.
    frame.PixelMatrix[0][12] = 1;
    EXPECT_EQ(frame.BankCount(), 2);
    EXPECT_EQ(frame.BankByte(0, 1), 0x09);
}

TEST(PixelFrame, BankCountCoversEveryRow)
{
    const std::pair<int, int> cases[] = {{8, 1}, {9, 2}, {12, 2}, {15, 2}, {16, 2}, {17, 3}, {47, 6}, {48, 6}};
    for (auto [height, banks] : cases) {
        PixelFrame frame;
        frame.SetFrameSize(84, height);
        EXPECT_EQ(frame.BankCount(), banks) << "height " << height;
    }
}
