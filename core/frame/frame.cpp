/*
 * Keeps a one-bit picture of variable size, one byte per pixel, and checks coordinates on each
 * read and write. WritePixel reduces values to 0 or 1, which lets Invert flip a pixel with a
 * single XOR.
 */
#include "core/frame/frame.h"

#include <algorithm>

namespace rastrel {

// The store is sized from the clamped sides, which are declared before it and so set first.
Frame::Frame(int width, int height)
    : width_(std::clamp(width, 0, kLargestFrameSide)), height_(std::clamp(height, 0, kLargestFrameSide)),
      pixels_(std::size_t(width_) * std::size_t(height_), 0)
{
}

Frame::Frame(const PixelFrame& window) : Frame(window.FrameWidth, window.FrameHeight)
{
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            pixels_[At(x, y)] = window.ReadPixel(x, y);
}

void Frame::WritePixel(int x, int y, std::uint8_t value)
{
    if (InFrame(x, y))
        pixels_[At(x, y)] = value ? 1 : 0;
}

std::uint8_t Frame::ReadPixel(int x, int y) const
{
    return InFrame(x, y) ? pixels_[At(x, y)] : 0;
}

void Frame::Invert()
{
    for (std::uint8_t& pixel : pixels_)
        pixel ^= 1;
}

} // namespace rastrel
