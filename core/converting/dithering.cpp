/*
 * Turns brightness into set and clear pixels in two steps: a brightness is scaled to a level that
 * puts the threshold at 0.5, then a grid of levels is cut to 1 for dark or 0 for light. Error
 * diffusion changes levels it has yet to reach, so it depends on going row by row from left to
 * right. The ordered and plain cuts look at each pixel by itself.
 */
#include "core/converting/dithering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rastrel {

namespace {

// A neighbour's offset from the pixel just cut, and the part of its error the neighbour receives.
// Offsets must point right in the same row or to a later row: Diffuse works in place and does not
// test for a row above.
struct Share {
    int dx;
    int dy;
    double weight;
};

// The classic neighbours of the two error-diffusion methods. Atkinson passes on only six
// eighths of the error, which keeps contrast at the price of exact grey shares.
constexpr Share kFloydSteinberg[] = {{1, 0, 7.0 / 16}, {-1, 1, 3.0 / 16}, {0, 1, 5.0 / 16}, {1, 1, 1.0 / 16}};
constexpr Share kAtkinson[] = {{1, 0, 1.0 / 8}, {2, 0, 1.0 / 8}, {-1, 1, 1.0 / 8},
                               {0, 1, 1.0 / 8}, {1, 1, 1.0 / 8}, {0, 2, 1.0 / 8}};

// Holds each number from 0 to 63 once, so an even level of 0.25 clears the 16 cells numbered below
// 16 in a tile and sets the other 48.
constexpr int kBayer8[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

template <std::size_t N>
void Diffuse(std::vector<double>& levels, std::vector<std::uint8_t>& pixels, int width, int height,
             const Share (&shares)[N])
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
            const double value = levels[at];
            const double out = value >= 0.5 ? 1.0 : 0.0;
            pixels[at] = out == 1.0 ? 0 : 1;
            // A level of 0.3 is cut to 0 and leaves an error of 0.3; Floyd-Steinberg then adds 0.3
            // * 7/16, about 0.13, to the pixel on the right. Shares that fall outside the picture
            // are dropped.
            const double error = value - out;
            for (const Share& share : shares) {
                const int nx = x + share.dx;
                const int ny = y + share.dy;
                if (nx >= 0 && nx < width && ny < height)
                    levels[std::size_t(ny) * std::size_t(width) + std::size_t(nx)] += error * share.weight;
            }
        }
    }
}

} // namespace

double BrightnessLevel(double brightness, std::int32_t threshold)
{
    // For a threshold of 1000000, c is 100: brightness 50 gives 50 / 200 = 0.25, and 177.5 gives
    // 0.5 + 77.5 / 310 = 0.75. The tests on c below keep a threshold of 0, or one of 255 cubed and
    // above, from dividing by zero.
    const double c = std::cbrt(double(std::max<std::int32_t>(threshold, 0)));
    double level;
    if (brightness <= c)
        level = c > 0 ? brightness / (2 * c) : 0.0;
    else
        level = c < 255 ? 0.5 + (brightness - c) / (2 * (255 - c)) : 0.5;
    return std::clamp(level, 0.0, 1.0);
}

// The levels are taken by value because diffusion overwrites them; there must be at least width *
// height of them.
std::vector<std::uint8_t> DitherLevels(std::vector<double> levels, int width, int height, Dither method)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height), 0);
    switch (method) {
    case Dither::FloydSteinberg:
        Diffuse(levels, pixels, width, height, kFloydSteinberg);
        break;
    case Dither::Atkinson:
        Diffuse(levels, pixels, width, height, kAtkinson);
        break;
    case Dither::Ordered:
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                // Cells at (m + 0.5) / 64: level 0 is below every cell, level 1 above every cell.
                const double cell = (kBayer8[y % 8][x % 8] + 0.5) / 64.0;
                pixels[at] = levels[at] > cell ? 0 : 1;
            }
        break;
    case Dither::None:
        for (std::size_t at = 0; at < pixels.size(); ++at)
            pixels[at] = levels[at] >= 0.5 ? 0 : 1;
        break;
    }
    return pixels;
}

} // namespace rastrel
