#include "core/converting/kept_picture.h"

#include <vector>

#include "core/converting/picture_sampling.h"
#include "core/frame/pixel_frame.h"

namespace rastrel {

PictureLoad LoadPictureFile(const std::filesystem::path& path, SampledStorage storage)
{
    PictureLoad result = LoadPictureFile(path, PictureStorage::Streamed);
    if (!result)
        return result;
    std::vector<int> widths{storage.viewWidth}, heights{storage.viewHeight};
    for (int w = kMinFrameWidth; w <= kMaxFrameWidth; ++w)
        widths.push_back(w);
    for (int h = kMinFrameHeight; h <= kMaxFrameHeight; ++h)
        heights.push_back(h);
    result.picture = KeepForSampling(*result.picture, widths, heights);
    return result;
}

} // namespace rastrel
