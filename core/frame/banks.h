#pragma once

#include <cstdint>

namespace rastrel {

constexpr int kBankRows = 8;

// Banks that hold rows of a frame of `height`; a height off the multiple of 8 adds a partial bank.
constexpr int BankCountFor(int height)
{
    return (height + kBankRows - 1) / kBankRows;
}

// The display byte of column x in `bank`, for any frame with ReadPixel: bit r is pixel
// (x, 8 * bank + r), the top row in bit 0. Rows below the frame read as 0, so the last bank's
// unused rows are clear. The window's store and the converter's frame both pack through this.
template <typename Pixels>
std::uint8_t PackBankByte(const Pixels& pixels, int x, int bank)
{
    unsigned byte = 0;
    for (int r = kBankRows - 1; r >= 0; --r)
        byte = ((byte << 1) | pixels.ReadPixel(x, bank * kBankRows + r)) & 0xFFu;
    return std::uint8_t(byte);
}

} // namespace rastrel
