#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/frame/pixel_frame.h"

namespace rastrel {

// Two upper-case hexadecimal digits, high nibble first: 171 gives "AB".
std::string ByteToHex(std::uint8_t value);

// How many items stand on one data line for a frame width: 12, 8 or 4 for multiples of 4;
// 12 for other widths, whose banks then end on a shorter line.
int ItemsPerLine(int width);

// The array name the window always uses.
inline constexpr const char* kDefaultArrayName = "lcd_image_mas";

// The C declaration of the array `name` for the frame: bank bytes in display order, lines
// joined by CR LF, no line break after the closing "};". The caller passes a C identifier.
std::string BuildArrayText(const PixelFrame& frame, const std::string& name = kDefaultArrayName);

// A frame and the name of its array.
struct NamedFrame {
    PixelFrame frame;
    std::string name;
};

// The text of a file of arrays, as the converter writes it: every array followed by CR LF,
// one empty line between two arrays. A single frame gives what the array page's memo holds.
std::string BuildArrayFileText(const std::vector<NamedFrame>& frames);

} // namespace rastrel
