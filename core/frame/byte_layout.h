#pragma once

#include <cstdint>
#include <vector>

#include "core/frame/frame.h"
#include "core/frame/frame.h"
#include "core/platform/result.h"

namespace rastrel {

// Which pixels share a byte. Vertical: eight stacked pixels of a column, bank by bank (a band of
// eight rows), column by column inside a bank: the page controllers' own memory (PCD8544,
// SSD1306, SH1106, ST7565, KS0108). Horizontal: eight neighbours of a row, rows top to bottom,
// each row padded to whole bytes: what graphics libraries' bitmaps, XBM and PBM files, the
// ST7920, e-paper panels and memory LCDs take.
enum class ByteDirection { Vertical, Horizontal };

// Which bit holds a byte's first pixel (the top one of a vertical byte, the leftmost of a
// horizontal one): bit 0 or bit 7.
enum class BitOrder { LsbFirst, MsbFirst };

struct ByteLayout {
    ByteDirection direction = ByteDirection::Vertical;
    BitOrder bitOrder = BitOrder::LsbFirst;
    bool operator==(const ByteLayout& other) const
    {
        return direction == other.direction && bitOrder == other.bitOrder;
    }
    bool operator!=(const ByteLayout& other) const { return !(*this == other); }
};

// The bit order the field expects of each direction: bit 0 for pages, bit 7 for rows.
constexpr BitOrder UsualBitOrder(ByteDirection direction)
{
    return direction == ByteDirection::Vertical ? BitOrder::LsbFirst : BitOrder::MsbFirst;
}

// The layout of the window's arrays.
inline constexpr ByteLayout kPageLayout{};

// How the bytes of a width x height frame line up: `rows` rows of `rowBytes` bytes each (a row
// of bytes is one bank of pages, or one pixel row).
struct ByteGrid {
    int rowBytes = 0;
    int rows = 0;
    std::size_t Count() const { return std::size_t(rowBytes) * std::size_t(rows); }
};
ByteGrid ByteGridOf(int width, int height, ByteLayout layout);

// The frame's bytes in the layout, in the order the array lists them. Bits beyond the frame
// (below a partial last bank, right of a padded row) are 0.
std::vector<std::uint8_t> PackFrame(const Frame& frame, ByteLayout layout);

// The frame of width x height whose bytes in the layout are `bytes`; refused unless the sides
// lie in 1..1024 and there are exactly as many bytes as the layout needs. Bits beyond the frame
// are dropped.
Result<Frame> UnpackFrame(const std::vector<std::uint8_t>& bytes, int width, int height, ByteLayout layout);

} // namespace rastrel
