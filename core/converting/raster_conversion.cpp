/*
 * Turns a picture into frame pixels in two steps that meet in the rasters: ConvertPicture samples
 * and thresholds into 2 x 2 blocks, and ApplyPicture reads the blocks back into the frame.
 * ApplyPicture has to follow ConvertPicture at the same frame size, or it stores what an earlier
 * conversion left.
 */
#include "core/converting/raster_conversion.h"

#include "core/converting/picture_sampling.h"

namespace rastrel {

void StretchPicture(const Picture& picture, int width, int height, Raster& workRaster)
{
    // The stride is the raster's full width, not the sampled one, so that rows land where At looks
    // for them.
    SamplePicture(picture, width, height, workRaster.pixels.data(), std::size_t(workRaster.width), true);
}

void ConvertPicture(ConversionRasters& rasters, const PixelFrame& frame, const Picture* picture, std::int32_t threshold,
                    bool invert)
{
    const int width = frame.FrameWidth;
    const int height = frame.FrameHeight;
    // Without a picture, the work raster's present contents are cut again.
    if (picture)
        StretchPicture(*picture, width, height, rasters.WorkRaster);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour block = Cut(rasters.WorkRaster.At(x, y), threshold, invert) ? clBlack : clWhite;
            rasters.ConvertedRaster.At(2 * x, 2 * y) = block;
            rasters.ConvertedRaster.At(2 * x + 1, 2 * y) = block;
            rasters.ConvertedRaster.At(2 * x, 2 * y + 1) = block;
            rasters.ConvertedRaster.At(2 * x + 1, 2 * y + 1) = block;
        }
    }
}

void ApplyPicture(const ConversionRasters& rasters, PixelFrame& frame, const DrawStep& draw)
{
    const int width = frame.FrameWidth;
    const int height = frame.FrameHeight;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A block's four pixels are equal, so its top-left one stands for it.
            const std::uint8_t value = rasters.ConvertedRaster.At(2 * x, 2 * y) == clBlack ? 1 : 0;
            frame.WritePixel(x, y, value);
            if (draw)
                draw(x, y, value);
        }
    }
}

} // namespace rastrel
