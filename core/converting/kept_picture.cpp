/*
 * Opens the picture as a stream, then has KeepForSampling copy out of it what the view's size and
 * each frame width and height could sample.
 */
#include "core/converting/kept_picture.h"

#include <vector>

#include "core/converting/picture_files.h"
#include "core/converting/picture_sampling.h"
#include "core/frame/pixel_frame.h"

namespace rastrel {

Result<Picture> LoadKeptPicture(const std::filesystem::path& path, SampledStorage storage)
{
    const Result<Picture> streamed = ReadPictureFile(path, PictureStorage::Streamed);
    if (!streamed)
        return streamed;
    // Both limits are included, since a later conversion may ask for either.
    std::vector<int> widths{storage.viewWidth}, heights{storage.viewHeight};
    for (int w = kMinFrameWidth; w <= kMaxFrameWidth; ++w)
        widths.push_back(w);
    for (int h = kMinFrameHeight; h <= kMaxFrameHeight; ++h)
        heights.push_back(h);
    return KeepForSampling(*streamed, widths, heights);
}

} // namespace rastrel
