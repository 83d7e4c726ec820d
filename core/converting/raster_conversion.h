#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/converting/threshold_cut.h"
#include "core/frame/colour.h"
#include "core/reading/picture.h"
#include "core/frame/pixel_frame.h"

namespace rastrel {

// A fixed grid of colours, created all white.
struct Raster {
    Raster(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), clWhite) {}
    Colour& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Colour At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    int width;
    int height;
    std::vector<Colour> pixels;
};

// The sizes of the picture page's two rasters, which its hidden buffer image and its
// converted view show whole. The work raster is larger than any frame (its size is the
// window's since the first version); the converted one holds the largest frame in 2 x 2 blocks.
constexpr int kWorkRasterWidth = 105;
constexpr int kWorkRasterHeight = 81;
constexpr int kConvertedRasterWidth = 2 * kMaxFrameWidth;   // 168
constexpr int kConvertedRasterHeight = 2 * kMaxFrameHeight; // 96

// The two rasters of the picture path. Only their top-left frame-sized corners are used;
// whatever lies outside keeps what an earlier, larger conversion (or the initial white) left.
struct ConversionRasters {
    Raster WorkRaster{kWorkRasterWidth, kWorkRasterHeight};                // the picture sampled to W x H
    Raster ConvertedRaster{kConvertedRasterWidth, kConvertedRasterHeight}; // black and white 2 x 2 blocks
};

// Called by ApplyPicture right after each pixel is stored, to draw it.
using DrawStep = std::function<void(int x, int y, std::uint8_t value)>;

// The window's name for sampling the picture (SamplePicture, keeping a one-bit picture's ink)
// onto the top-left width x height of the work raster.
void StretchPicture(const Picture& picture, int width, int height, Raster& workRaster);

// Samples the picture (when there is one) to the frame and writes the thresholded result as
// white or black 2 x 2 blocks into the converted raster.
void ConvertPicture(ConversionRasters& rasters, const PixelFrame& frame, const Picture* picture, std::int32_t threshold,
                    bool invert);

// Stores 1 in the frame wherever the converted raster is black, 0 elsewhere, and draws each
// pixel through `draw` (which may be empty) right after storing it.
void ApplyPicture(const ConversionRasters& rasters, PixelFrame& frame, const DrawStep& draw);

} // namespace rastrel
