#pragma once

#include <string>

#include "core/frame/frame.h"

namespace rastrel {

// A PNG file made from a frame, or the reason why none could be made.
struct PngEncoding {
    std::string bytes;
    std::string error; // empty on success
    explicit operator bool() const { return error.empty(); }
};

// False in builds made without the picture kinds' libraries: EncodePng then always fails.
bool CanEncodePng();

// The frame as a one-bit greyscale PNG of W x H: set pixels black (0), clear pixels white (1).
PngEncoding EncodePng(const Frame& frame);

} // namespace rastrel
