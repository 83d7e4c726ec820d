/*
 * Feeds a picture through a PictureSampler into the caller's colour buffer, and marks which source
 * rows and columns given target sizes touch, so that KeepOnly can hold just those.
 */
#include "core/converting/picture_sampling.h"

#include "core/converting/picture_rows.h"

namespace rastrel {

std::vector<bool> SampledIndexes(int sourceSize, const std::vector<int>& targetSizes)
{
    std::vector<bool> sampled(std::size_t(sourceSize), false);
    // Flags only add up over the sizes: 4 source pixels onto 2 flag indexes 1 and 3.
    for (int targetSize : targetSizes)
        for (int t = 0; t < targetSize; ++t)
            sampled[std::size_t(SampleIndex(t, targetSize, sourceSize))] = true;
    return sampled;
}

Picture KeepForSampling(const Picture& picture, const std::vector<int>& widths, const std::vector<int>& heights)
{
    if (picture.IsOneBit())
        return picture.Detached();
    return picture.KeepOnly(SampledIndexes(picture.Width(), widths), SampledIndexes(picture.Height(), heights));
}

void SamplePicture(const Picture& picture, int width, int height, Colour* out, std::size_t stride, bool keepInk)
{
    PictureSampler sampler(width, height, PictureSampler::Collect::Colours);
    FeedPicture(picture, sampler, keepInk);
    sampler.CopyColours(out, stride);
}

} // namespace rastrel
