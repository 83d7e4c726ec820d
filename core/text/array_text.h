#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/frame/byte_layout.h"
#include "core/frame/frame.h"

namespace rastrel {

// Two upper-case hexadecimal digits, high nibble first: 171 gives "AB".
std::string ByteToHex(std::uint8_t value);

// How many items stand on one data line for a frame width: 12, 8 or 4 for multiples of 4;
// 12 for other widths, whose banks then end on a shorter line.
int ItemsPerLine(int width);

// The number of bytes the frame's array lists in the layout: every column of every bank, a
// partial last bank included; or every row's bytes, each row padded to whole bytes.
int ArrayLength(const Frame& frame, ByteLayout layout = kPageLayout);

// The initializer of the frame's array: "{", the bytes in the layout's order as " 0xNN," items,
// each further line starting with a blank, then "}" right after the last item's digits. Lines
// are joined by `lineEnd`; no line end after the "};". In pages, ItemsPerLine(width) items
// stand on a line and every bank ends its own line. In rows, a row of up to 12 bytes shares
// its line with as many whole rows as keep the line within 12 items; a longer row takes
// ItemsPerLine(its bytes) items a line and ends its own line.
std::string BuildInitializer(const Frame& frame, const std::string& lineEnd, ByteLayout layout = kPageLayout);

// The array name the window always uses.
inline constexpr const char* kDefaultArrayName = "lcd_image_mas";

// The C declaration of the array `name` for the frame: bank bytes in display order, lines
// joined by CR LF, no line break after the closing "};". The caller passes a C identifier.
// The window's frame converts to a Frame of its size, so its text comes from here too.
std::string BuildArrayText(const Frame& frame, const std::string& name = kDefaultArrayName,
                           ByteLayout layout = kPageLayout);

// A frame and the name of its array.
struct NamedFrame {
    Frame frame;
    std::string name;
};

// The text of a file of arrays, as the converter writes it: every array followed by CR LF,
// one empty line between two arrays. A single frame gives what the array page's memo holds.
std::string BuildArrayFileText(const std::vector<NamedFrame>& frames, ByteLayout layout = kPageLayout);

} // namespace rastrel
