#pragma once

#include <cstdint>
#include <vector>

#include "core/frame/banks.h"
#include "core/frame/pixel_frame.h"

namespace rastrel {

// The sides the converter takes: any panel of the vertical-byte kind, from 1 x 1 up.
constexpr int kSmallestFrameSide = 1;
constexpr int kLargestFrameSide = 1024;

// A picture of one-bit pixels of any size from 0 x 0 to 1024 x 1024, as the converter makes
// and writes it. The window keeps its fixed 84 x 48 PixelFrame; one of those converts to a
// Frame of its W x H, so every writer takes both.
class Frame {
public:
    Frame() = default;
    // All pixels clear; sides beyond 0..1024 are clamped.
    Frame(int width, int height);
    // The picture inside the window's frame.
    Frame(const PixelFrame& window);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BankCount() const { return BankCountFor(height_); }

    // Coordinates outside the frame are ignored (read as 0); a value other than 0 stores 1.
    void WritePixel(int x, int y, std::uint8_t value);
    std::uint8_t ReadPixel(int x, int y) const;
    // Bit r is pixel (x, 8 * bank + r); rows below the frame count as 0.
    std::uint8_t BankByte(int x, int bank) const { return PackBankByte(*this, x, bank); }
    // Swaps set and clear pixels.
    void Invert();

    bool InFrame(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

private:
    // Column-major, as the window's store: the pixels of a bank byte are neighbours.
    std::size_t At(int x, int y) const { return std::size_t(x) * std::size_t(height_) + std::size_t(y); }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace rastrel
