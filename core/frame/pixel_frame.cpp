/*
 * Edits the part of a fixed pixel store that counts as the picture. SetFrameSize comes first:
 * until then both sides are 0, so writes are dropped and reads give 0.
 */
#include "core/frame/pixel_frame.h"

#include <algorithm>

namespace rastrel {

void PixelFrame::SetFrameSize(int width, int height)
{
    CellSize = std::uint8_t(kCellSize);
    // Clamping before the narrowing matters: 300 becomes 84, while the bare cast would give 44.
    FrameWidth = std::uint8_t(std::clamp(width, kMinFrameWidth, kMaxFrameWidth));
    FrameHeight = std::uint8_t(std::clamp(height, kMinFrameHeight, kMaxFrameHeight));
}

void PixelFrame::ZeroFrame()
{
    // Cells outside the current frame keep their old values.
    for (int x = 0; x < FrameWidth; ++x)
        std::fill_n(PixelMatrix[std::size_t(x)].begin(), FrameHeight, std::uint8_t(0));
}

void PixelFrame::WritePixel(int x, int y, std::uint8_t value)
{
    if (InFrame(x, y))
        PixelMatrix[std::size_t(x)][std::size_t(y)] = value ? 1 : 0;
}

std::uint8_t PixelFrame::ReadPixel(int x, int y) const
{
    return InFrame(x, y) ? PixelMatrix[std::size_t(x)][std::size_t(y)] : 0;
}

std::uint8_t PixelFrame::BankByte(int x, int bank) const
{
    return PackBankByte(*this, x, bank);
}

int PixelFrame::BankCount() const
{
    return BankCountFor(FrameHeight);
}

} // namespace rastrel
