#pragma once
// The first worked example of the array text: a 4 x 8 picture with (0,0), column 1, (2,7), (3,1)
// and (3,4) black, and the converter's whole output for it at --size 4x8.

#include <cstddef>
#include <vector>

#include "../core/support/bmp_builder.h"

namespace testbmp {

inline const char* kExample1Text = "static const char lcd_image_mas[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n";

inline Bytes Example1()
{
    std::vector<rastrel::Colour> colours(32, 0xFFFFFF);
    auto black = [&colours](int x, int y) { colours[static_cast<std::size_t>(y * 4 + x)] = 0; };
    black(0, 0);
    for (int y = 0; y < 8; ++y)
        black(1, y);
    black(2, 7);
    black(3, 1);
    black(3, 4);
    return Rgb24(4, 8, colours);
}

} // namespace testbmp
