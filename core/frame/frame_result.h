#pragma once

#include <optional>
#include <string>

#include "core/frame/frame.h"

namespace rastrel {

// A converted picture file: the frame, or the message (without its full stop) saying why not.
struct FrameConversion {
    std::optional<Frame> frame;
    std::string error;
    // Frames in the picture file; of an animation only the first is converted.
    int pictureFrames = 1;
    explicit operator bool() const { return frame.has_value(); }
};

} // namespace rastrel
