#pragma once

#include <cstdint>

namespace rastrel {

// A 24-bit colour with red in the low byte: 0x00BBGGRR.
using Colour = std::uint32_t;

constexpr Colour MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return Colour(red) | (Colour(green) << 8) | (Colour(blue) << 16);
}
constexpr std::uint8_t RedOf(Colour c)
{
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Colour c)
{
    return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Colour c)
{
    return std::uint8_t((c >> 16) & 0xFF);
}

constexpr Colour clWhite = 0xFFFFFF;
constexpr Colour clBlack = 0x000000;

} // namespace rastrel
