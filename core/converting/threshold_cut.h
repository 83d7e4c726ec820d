#pragma once

#include <cstdint>

#include "core/frame/colour.h"

namespace rastrel {

constexpr std::int32_t kDefaultThreshold = 2074602;
constexpr std::int32_t kMaxThreshold = 16777216;

// Red x green x blue, 0 to 16581375: how bright a colour is for the cut and for telling a
// two-colour picture's ink from its paper.
constexpr std::int32_t ChannelProduct(Colour colour)
{
    return std::int32_t(RedOf(colour)) * GreenOf(colour) * BlueOf(colour);
}

// Bright when red x green x blue is strictly above the threshold.
constexpr bool IsBright(Colour colour, std::int32_t threshold)
{
    return ChannelProduct(colour) > threshold;
}

// The plain cut of one colour into a frame pixel: 1 (set) where it is not bright, 0 where it
// is; the other way round with `invert`.
constexpr std::uint8_t Cut(Colour colour, std::int32_t threshold, bool invert)
{
    return IsBright(colour, threshold) != invert ? 0 : 1;
}

} // namespace rastrel
