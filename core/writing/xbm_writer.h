#pragma once

#include <string>

#include "core/frame/frame.h"

namespace rastrel {

// The frame as an X bitmap, the C text X11, GIMP, ImageMagick and u8g2's drawXBM read:
// "#define NAME_width W", "#define NAME_height H", then "static unsigned char NAME_bits[]"
// with each row packed eight pixels a byte, the leftmost in bit 0, padded to whole bytes,
// twelve items a line; 1 is a set pixel (the foreground). LF line ends, one after the "};".
std::string EncodeXbm(const Frame& frame, const std::string& name);

} // namespace rastrel
