#pragma once

#include <cstdint>
#include <string>

#include "core/pixel_frame.h"

namespace rastrel {

// Two upper-case hexadecimal digits, high nibble first: 171 gives "AB".
std::string ByteToHex(std::uint8_t value);

// How many items stand on one data line for a frame width: 12, 8 or 4 for multiples of 4;
// 12 for other widths, whose banks then end on a shorter line.
int ItemsPerLine(int width);

// The C declaration of lcd_image_mas for the frame: bank bytes in display order, lines joined
// by CR LF, no line break after the closing "};".
std::string BuildArrayText(const PixelFrame& frame);

} // namespace rastrel
