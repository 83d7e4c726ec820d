#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame/byte_layout.h"
#include "tests/core/support/error_of.h"

using rastrel::BitOrder;
using rastrel::ByteDirection;
using rastrel::ByteLayout;
using rastrel::Frame;

namespace {

constexpr ByteLayout kPages{ByteDirection::Vertical, BitOrder::LsbFirst};
constexpr ByteLayout kPagesMsb{ByteDirection::Vertical, BitOrder::MsbFirst};
constexpr ByteLayout kRows{ByteDirection::Horizontal, BitOrder::MsbFirst};
constexpr ByteLayout kRowsLsb{ByteDirection::Horizontal, BitOrder::LsbFirst};
constexpr ByteLayout kLayouts[] = {kPages, kPagesMsb, kRows, kRowsLsb};

// A picture with no symmetry that would hide a mirrored bit, row or column.
Frame Pattern(int width, int height)
{
    Frame frame(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            frame.WritePixel(x, y, std::uint8_t((x * 7 + y * 3 + x * y) % 5 < 2));
    return frame;
}

std::uint8_t Reversed(std::uint8_t byte)
{
    std::uint8_t out = 0;
    for (int i = 0; i < 8; ++i)
        if (byte & (1u << i))
            out = std::uint8_t(out | (0x80u >> i));
    return out;
}

} // namespace

// Each layout on one small picture whose bytes are written out by hand: a 10 x 3 frame whose
// pixels (0,0), (1,0), (9,0), (2,1) and (8,2) are set.
TEST(ByteLayout, EachLayoutOfASmallPictureByHand)
{
    Frame frame(10, 3);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {9, 0}, {2, 1}, {8, 2}})
        frame.WritePixel(x, y, 1);
    struct Case {
        ByteLayout layout;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        // One bank of 10 columns: column 0 has its top pixel, column 2 its second, column 8 its third.
        {kPages, {0x01, 0x01, 0x02, 0, 0, 0, 0, 0, 0x04, 0x01}},
        {kPagesMsb, {0x80, 0x80, 0x40, 0, 0, 0, 0, 0, 0x20, 0x80}},
        // Three rows of two bytes, the second byte holding pixels 8 and 9 and six of padding.
        {kRows, {0xC0, 0x40, 0x20, 0x00, 0x00, 0x80}},
        {kRowsLsb, {0x03, 0x02, 0x04, 0x00, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout.direction) * 2 + int(c.layout.bitOrder));
        EXPECT_EQ(rastrel::PackFrame(frame, c.layout), c.bytes);
        const auto back = rastrel::UnpackFrame(c.bytes, 10, 3, c.layout);
        ASSERT_TRUE(back) << ErrorOf(back);
        EXPECT_EQ(rastrel::PackFrame(*back, kPages), rastrel::PackFrame(frame, kPages));
    }
}

// Across byte and bank edges: the count, the pages against the window's own packing, the bit
// orders as mirror images of each other, and every layout back to the same frame.
TEST(ByteLayout, SizesAcrossByteAndBankEdgesRoundTrip)
{
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 127, 128, 130})
        for (const int height : {1, 7, 8, 9, 17, 33, 64}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            const Frame frame = Pattern(width, height);
            const std::vector<std::uint8_t> pages = rastrel::PackFrame(frame, kPages);
            ASSERT_EQ(pages.size(), std::size_t(width) * std::size_t((height + 7) / 8));
            for (int bank = 0; bank < frame.BankCount(); ++bank)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(pages[std::size_t(bank * width + x)], frame.BankByte(x, bank));
            const std::vector<std::uint8_t> rows = rastrel::PackFrame(frame, kRows);
            ASSERT_EQ(rows.size(), std::size_t((width + 7) / 8) * std::size_t(height));
            const std::vector<std::uint8_t> pagesMsb = rastrel::PackFrame(frame, kPagesMsb);
            const std::vector<std::uint8_t> rowsLsb = rastrel::PackFrame(frame, kRowsLsb);
            for (std::size_t i = 0; i < pages.size(); ++i)
                ASSERT_EQ(pagesMsb[i], Reversed(pages[i]));
            for (std::size_t i = 0; i < rows.size(); ++i)
                ASSERT_EQ(rowsLsb[i], Reversed(rows[i]));
            // The padding of a row lies in the last byte's low bits (msb first) and stays clear.
            if (width % 8 != 0) {
                for (int y = 0; y < height; ++y)
                    ASSERT_EQ(rows[std::size_t((y + 1) * ((width + 7) / 8) - 1)] & ((1u << (8 - width % 8)) - 1), 0u);
            }
            for (const ByteLayout layout : kLayouts) {
                const auto back = rastrel::UnpackFrame(rastrel::PackFrame(frame, layout), width, height, layout);
                ASSERT_TRUE(back) << ErrorOf(back);
                ASSERT_EQ(rastrel::PackFrame(*back, kPages), pages);
            }
        }
}

TEST(ByteLayout, UnpackRefusesAWrongCountOrSize)
{
    EXPECT_EQ(ErrorOf(rastrel::UnpackFrame(std::vector<std::uint8_t>(3), 9, 2, kRows)),
              "The array has 3 bytes; the 9x2 frame needs 4");
    EXPECT_EQ(ErrorOf(rastrel::UnpackFrame(std::vector<std::uint8_t>(1), 9, 1, kPages)),
              "The array has 1 byte; the 9x1 frame needs 9");
    EXPECT_EQ(ErrorOf(rastrel::UnpackFrame({}, 0, 8, kRows)), "The frame 0x8 is not within 1x1 to 1024x1024");
    // Bits beyond the frame are dropped, not refused: a row's padding may hold anything.
    const auto padded = rastrel::UnpackFrame({0xFF}, 3, 1, kRows);
    ASSERT_TRUE(padded);
    EXPECT_EQ(rastrel::PackFrame(*padded, kRows), std::vector<std::uint8_t>{0xE0});
}
