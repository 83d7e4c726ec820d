/*
 * Scales a picture onto a target grid in one of two ways, which ScalePicture chooses between. The
 * plain way takes the source pixel at each target pixel's centre; the other looks for ink in the
 * source pixels under the target pixel. KeepForScaling finds its rows and columns with the same
 * SampleIndex as the plain way, so they are the ones read later.
 */
#include "core/converting/picture_scaler.h"

#include <cstdint>
#include <vector>

namespace rastrel {

namespace {

struct Span {
    int first;
    int last; // inclusive
};

// The source pixels that a target pixel covers: every one its footprint touches when the
// axis shrinks, the sampled one otherwise (enlarging repeats pixels).
Span FootprintOf(int target, int targetSize, int sourceSize)
{
    if (sourceSize <= targetSize) {
        const int sample = SampleIndex(target, targetSize, sourceSize);
        return {sample, sample};
    }
    // The start rounds down and the end rounds up, so neighbouring footprints share a source pixel
    // that their border cuts: 5 pixels onto 2 give 0..2 and 2..4.
    const std::int64_t first = std::int64_t(target) * sourceSize / targetSize;
    const std::int64_t end = (std::int64_t(target + 1) * sourceSize + targetSize - 1) / targetSize;
    return {int(first), int(end - 1)};
}

std::uint64_t Brightness(Colour c) { return std::uint64_t(RedOf(c)) * GreenOf(c) * BlueOf(c); }

void ScaleKeepingInk(const Picture& picture, int width, int height, Colour* out, std::size_t stride)
{
    const Colour paper0 = picture.Colours()[0];
    const Colour paper1 = picture.Colours()[1];
    // On a tie entry 0 is the ink, as with black against pure red, whose products are both 0.
    const std::uint8_t ink = Brightness(paper1) < Brightness(paper0) ? 1 : 0;
    const Colour inkColour = ink ? paper1 : paper0;
    const Colour paperColour = ink ? paper0 : paper1;

    std::vector<Span> columns(std::size_t(width), Span{});
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)] = FootprintOf(x, width, picture.Width());
    // Gathers ink over all source rows of one target row, so it has to be cleared before the next.
    std::vector<std::uint8_t> inked(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const Span rows = FootprintOf(y, height, picture.Height());
        std::fill(inked.begin(), inked.end(), std::uint8_t(0));
        for (int sy = rows.first; sy <= rows.last; ++sy) {
            const std::uint8_t* raw = picture.RawRow(sy);
            for (int x = 0; x < width; ++x) {
                // Ink once found settles the target pixel, so further source rows skip it.
                if (inked[std::size_t(x)])
                    continue;
                const Span span = columns[std::size_t(x)];
                for (int sx = span.first; sx <= span.last; ++sx) {
                    if (picture.IndexAt(raw, sx) == ink) {
                        inked[std::size_t(x)] = 1;
                        break;
                    }
                }
            }
        }
        for (int x = 0; x < width; ++x)
            out[std::size_t(y) * stride + std::size_t(x)] = inked[std::size_t(x)] ? inkColour : paperColour;
    }
}

} // namespace

int SampleIndex(int target, int targetSize, int sourceSize)
{
    // This is (target + 0.5) * sourceSize / targetSize with both sides doubled to stay in whole
    // numbers: 10 pixels onto 4 take 1, 3, 6 and 8. The result stays below sourceSize as long as
    // target is below targetSize.
    return int((2 * std::int64_t(target) + 1) * sourceSize / (2 * std::int64_t(targetSize)));
}

std::vector<bool> SampledIndexes(int sourceSize, const std::vector<int>& targetSizes)
{
    std::vector<bool> sampled(std::size_t(sourceSize), false);
    for (int targetSize : targetSizes)
        for (int t = 0; t < targetSize; ++t)
            sampled[std::size_t(SampleIndex(t, targetSize, sourceSize))] = true;
    return sampled;
}

Picture KeepForScaling(const Picture& picture, const std::vector<int>& widths, const std::vector<int>& heights)
{
    if (picture.IsOneBit())
        return picture.Detached();
    return picture.KeepOnly(SampledIndexes(picture.Width(), widths), SampledIndexes(picture.Height(), heights));
}

void ScalePicture(const Picture& picture, int width, int height, Colour* out, std::size_t stride, bool keepInk)
{
    // Two equal colours leave no ink to tell apart. When neither axis shrinks, each footprint is a
    // single sample and the plain way gives the same result.
    if (keepInk && picture.IsOneBit() && picture.Colours()[0] != picture.Colours()[1] &&
        (picture.Width() > width || picture.Height() > height)) {
        ScaleKeepingInk(picture, width, height, out, stride);
        return;
    }
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)] = SampleIndex(x, width, picture.Width());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* raw = picture.RawRow(SampleIndex(y, height, picture.Height()));
        for (int x = 0; x < width; ++x)
            out[std::size_t(y) * stride + std::size_t(x)] = picture.ColourAt(raw, columns[std::size_t(x)]);
    }
}

} // namespace rastrel
