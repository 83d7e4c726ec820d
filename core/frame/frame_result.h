#pragma once

#include <optional>
#include <string>

#include "core/frame/frame.h"

namespace rastrel {

// A converted picture file: the frame, or the message (without its full stop) saying why not.
struct FrameConversion {
    std::optional<Frame> frame;
    std::string error;
    explicit operator bool() const { return frame.has_value(); }
};

} // namespace rastrel
