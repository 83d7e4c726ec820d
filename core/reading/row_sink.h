#pragma once

#include <cstdint>
#include <optional>

#include "core/frame/colour.h"
#include "core/reading/picture_limits.h"

namespace rastrel {

// The two colours of a picture that has no others (a one-bit grey PNG, a two-entry palette),
// transparency already laid on the background.
struct TwoColours {
    Colour first;
    Colour second;
};

// Where a reader delivers a picture, row by row, in whatever order its file holds them.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Called once, before any row, with the picture's size as the limits passed it.
    virtual void Begin(const CheckedSize& size, const std::optional<TwoColours>& twoColours) = 0;
    // False for a row that nothing is taken from: the reader may skip its colours.
    virtual bool WantsRow(int y) const = 0;
    // The colours of row y (0 = top) at x = start, start + step, ... below the width; `row`
    // spans the whole width but only those places are read.
    virtual void TakeRow(int y, const Colour* row, int start, int step) = 0;
};

// A channel of `maximum` (255 or 65535) under alpha laid on the same channel of the
// background, `ground`, rounded to nearest.
inline std::uint32_t LaidOn(std::uint32_t channel, std::uint32_t alpha, std::uint32_t ground, std::uint32_t maximum)
{
    return std::uint32_t((std::uint64_t(channel) * alpha + std::uint64_t(ground) * (maximum - alpha) + maximum / 2) /
                         maximum);
}

// An 8-bit colour under alpha laid on the background.
inline Colour LaidOn(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha, Colour background)
{
    return MakeColour(std::uint8_t(LaidOn(red, alpha, RedOf(background), 255)),
                      std::uint8_t(LaidOn(green, alpha, GreenOf(background), 255)),
                      std::uint8_t(LaidOn(blue, alpha, BlueOf(background), 255)));
}

// A 16-bit channel widened to 8 bits as the bitmap reader widens its channels: the largest
// value becomes 255, rounding down.
inline std::uint8_t Widen16(std::uint32_t channel)
{
    return std::uint8_t(channel * 255 / 65535);
}

} // namespace rastrel
