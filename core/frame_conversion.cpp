/*
 * Loads a picture file and runs it through the rasters into a frame, or passes on the load's
 * message.
 */
#include "core/frame_conversion.h"

#include "core/bmp_reader.h"

namespace rastrel {

FrameConversion ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings)
{
    FrameConversion result;
    const PictureLoad load = LoadPictureFile(path, PictureStorage::Streamed);
    if (!load) {
        result.error = load.error;
        return result;
    }
    PixelFrame frame;
    // The size is set first because ZeroFrame and both raster steps take their bounds from it.
    frame.SetFrameSize(settings.width, settings.height);
    frame.ZeroFrame();
    ConversionRasters rasters;
    ConvertPicture(rasters, frame, &*load.picture, settings.threshold, settings.invert);
    ApplyPicture(rasters, frame, {});
    result.frame = frame;
    return result;
}

} // namespace rastrel
