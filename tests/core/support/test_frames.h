#pragma once
// Frames for tests, filled pixel by pixel from a rule.

#include "core/frame/pixel_frame.h"

namespace testframes {

// A width x height frame with every pixel clear.
inline rastrel::PixelFrame ClearedFrame(int width, int height)
{
    rastrel::PixelFrame frame;
    frame.SetFrameSize(width, height);
    frame.ZeroFrame();
    return frame;
}

// A width x height frame whose pixel (x, y) is set where `isSet(x, y)` holds.
template <typename Rule>
rastrel::PixelFrame PatternFrame(int width, int height, Rule isSet)
{
    rastrel::PixelFrame frame = ClearedFrame(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            frame.WritePixel(x, y, isSet(x, y) ? 1 : 0);
    return frame;
}

} // namespace testframes
