#pragma once

#include <array>
#include <cstdint>

#include "core/frame/banks.h"

namespace rastrel {

constexpr int kMaxFrameWidth = 84;
constexpr int kMaxFrameHeight = 48;
constexpr int kMinFrameWidth = 4;
constexpr int kMinFrameHeight = 8;
// The side of a cell of the window's drawing grid in screen pixels, lines included.
constexpr int kCellSize = 8;

// The one picture of the program: a fixed 84 x 48 store of one-bit pixels, one per byte,
// and the frame W x H that says how much of it, from the top left, is the picture.
// The store never changes size; the frame only selects the region in use.
struct PixelFrame {
    // Column-major: cell (x, y) is PixelMatrix[x][y], so the 48 cells of a column lie together
    // and the eight cells of a bank byte are neighbours.
    std::array<std::array<std::uint8_t, kMaxFrameHeight>, kMaxFrameWidth> PixelMatrix{};
    std::uint8_t FrameWidth = 0;
    std::uint8_t FrameHeight = 0;
    std::uint8_t CellSize = 0;

    // Callers pass sizes already brought into 4..84 x 8..48; anything else is clamped so that
    // the frame can never reach past the store.
    void SetFrameSize(int width, int height);
    void ZeroFrame();
    // Coordinates outside the frame are ignored (read as 0): no caller passes them.
    void WritePixel(int x, int y, std::uint8_t value);
    std::uint8_t ReadPixel(int x, int y) const;
    // Bit r is cell (x, 8 * bank + r); rows of the bank below the frame count as 0.
    std::uint8_t BankByte(int x, int bank) const;
    // Banks that hold rows of the frame; a height off the multiple of 8 adds a partial bank.
    int BankCount() const;

    bool InFrame(int x, int y) const { return x >= 0 && y >= 0 && x < FrameWidth && y < FrameHeight; }
};

} // namespace rastrel
