#pragma once

#include <string>

#include "core/frame/frame.h"

namespace rastrel {

// The frame as a one-bit Windows bitmap file of W x H: palette entry 0 black for set pixels,
// entry 1 white for clear ones, rows bottom-up as bitmaps usually store them.
std::string EncodeBitmap(const Frame& frame);

} // namespace rastrel
