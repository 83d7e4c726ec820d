#pragma once

#include <cstdint>
#include <vector>

namespace rastrel {

// How grey turns into set and clear pixels: a plain cut at the threshold, or one of the
// dithering methods for photos.
enum class Dither { None, FloydSteinberg, Atkinson, Ordered };

// Where a brightness (0 to 255, the cube root of R x G x B) lies between black (0) and white
// (1). The threshold keeps its meaning: its cube root c comes out half way, darker
// brightnesses spread over 0..0.5 and brighter ones over 0.5..1.
double BrightnessLevel(double brightness, std::int32_t threshold);

// Turns width x height levels, row by row from the top, into pixels: 1 set (dark), 0 clear.
// Level 0 always gives set pixels and level 1 clear ones, whatever the method; with
// Dither::None the cut is at 0.5.
std::vector<std::uint8_t> DitherLevels(std::vector<double> levels, int width, int height, Dither method);

} // namespace rastrel
