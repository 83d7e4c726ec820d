#pragma once

#include <string>

#include "core/frame/frame.h"

namespace rastrel {

// The frame as a binary portable bitmap (netpbm's P4): "P4\n", the width and height, then each
// row packed eight pixels a byte, the leftmost in bit 7, padded to whole bytes; 1 is black, a
// set pixel.
std::string EncodePbm(const Frame& frame);

} // namespace rastrel
