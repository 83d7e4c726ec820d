/*
 * Packs one-bit frames into byte arrays and unpacks them again. Both ways walk the grid from
 * ByteGridOf in the same order and place each bit through PixelPlace and BitOf, so a change to
 * either helper changes packing and unpacking together.
 */
#include "core/frame/byte_layout.h"

#include <algorithm>
#include <string>

namespace rastrel {

namespace {

// The bit that the byte's pixel `i` (0 = first) takes.
int BitOf(int i, BitOrder order)
{
    return order == BitOrder::LsbFirst ? i : 7 - i;
}

// Pixel i of the byte at (column or byte index `a`, row or bank `b`).
struct Place {
    int x, y;
};
// With a = 2, b = 1 and i = 3, a vertical byte gives pixel (2, 11) and a horizontal one (19, 1).
Place PixelPlace(ByteDirection direction, int a, int b, int i)
{
    return direction == ByteDirection::Vertical ? Place{a, b * kBankRows + i} : Place{a * 8 + i, b};
}

} // namespace

ByteGrid ByteGridOf(int width, int height, ByteLayout layout)
{
    if (layout.direction == ByteDirection::Vertical)
        return {width, BankCountFor(height)};
    // Rounded up: a row of 84 pixels takes 11 bytes, the last one half used.
    return {(width + 7) / 8, height};
}

std::vector<std::uint8_t> PackFrame(const Frame& frame, ByteLayout layout)
{
    const ByteGrid grid = ByteGridOf(frame.Width(), frame.Height(), layout);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(grid.Count());
    for (int b = 0; b < grid.rows; ++b)
        for (int a = 0; a < grid.rowBytes; ++a) {
            unsigned byte = 0;
            for (int i = 0; i < 8; ++i) {
                const Place p = PixelPlace(layout.direction, a, b, i);
                byte |= unsigned(frame.ReadPixel(p.x, p.y)) << BitOf(i, layout.bitOrder); // 0 outside the frame
            }
            bytes.push_back(std::uint8_t(byte));
        }
    return bytes;
}

Result<Frame> UnpackFrame(const std::vector<std::uint8_t>& bytes, int width, int height, ByteLayout layout)
{
    Error wrong(ErrorCode::FrameSizeOutOfRange);
    // Raised to 0 before the cast, which would turn a negative side into a huge number.
    wrong.width = std::uint64_t(std::max(width, 0));
    wrong.height = std::uint64_t(std::max(height, 0));
    // Checked before the Frame is built, because its constructor would clamp a wrong side
    // silently.
    if (width < kSmallestFrameSide || width > kLargestFrameSide || height < kSmallestFrameSide ||
        height > kLargestFrameSide) {
        wrong.count = kLargestFrameSide;
        return wrong;
    }
    const ByteGrid grid = ByteGridOf(width, height, layout);
    // The exact match keeps `next` inside the array throughout the loops: 84 x 48 needs 504 bytes
    // in vertical layout and 528 in horizontal.
    if (bytes.size() != grid.Count()) {
        wrong.code = ErrorCode::ArrayLengthWrong;
        wrong.count = bytes.size();
        wrong.needed = grid.Count();
        return wrong;
    }
    Frame frame(width, height);
    std::size_t next = 0;
    for (int b = 0; b < grid.rows; ++b)
        for (int a = 0; a < grid.rowBytes; ++a, ++next)
            for (int i = 0; i < 8; ++i) {
                const Place p = PixelPlace(layout.direction, a, b, i);
                frame.WritePixel(
                    p.x, p.y,
                    std::uint8_t((unsigned(bytes[next]) >> BitOf(i, layout.bitOrder)) & 1u)); // beyond: dropped
            }
    return frame;
}

} // namespace rastrel
