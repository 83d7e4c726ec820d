#include "core/frame/pixel_frame.h"

#include <algorithm>

namespace rastrel {

void PixelFrame::SetFrameSize(int width, int height)
{
    CellSize = 8;
    FrameWidth = std::uint8_t(std::clamp(width, kMinFrameWidth, kMaxFrameWidth));
    FrameHeight = std::uint8_t(std::clamp(height, kMinFrameHeight, kMaxFrameHeight));
}

void PixelFrame::ZeroFrame()
{
    for (int x = 0; x < FrameWidth; ++x)
        std::fill_n(PixelMatrix[std::size_t(x)].begin(), FrameHeight, std::uint8_t(0));
}

void PixelFrame::InvertFrame()
{
    for (int x = 0; x < FrameWidth; ++x)
        for (int y = 0; y < FrameHeight; ++y)
            PixelMatrix[std::size_t(x)][std::size_t(y)] ^= 1;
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
    unsigned byte = 0;
    for (int r = kBankRows - 1; r >= 0; --r)
        byte = ((byte << 1) | ReadPixel(x, bank * kBankRows + r)) & 0xFFu;
    return std::uint8_t(byte);
}

int PixelFrame::BankCount() const
{
    return (FrameHeight + kBankRows - 1) / kBankRows;
}

} // namespace rastrel
