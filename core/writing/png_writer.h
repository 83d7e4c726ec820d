#pragma once

#include <string>

#include "core/frame/frame.h"
#include "core/platform/result.h"

namespace rastrel {

// False in builds made without the picture kinds' libraries: EncodePng then always fails.
bool CanEncodePng();

// The frame as a one-bit greyscale PNG of W x H: set pixels black (0), clear pixels white (1).
// The file's bytes, or why none could be made.
Result<std::string> EncodePng(const Frame& frame);

} // namespace rastrel
