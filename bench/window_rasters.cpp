// Prints, for each picture file, a digest of what the picture page makes of it: the view it
// draws, and the converted raster and frame at several frame sizes, thresholds and with the
// inversion. Two builds that print the same lines show the same pixels; a change of shape in
// the readers or the conversion is checked with it.
// usage: window_rasters FILE...
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/converting/kept_picture.h"
#include "core/converting/picture_sampling.h"
#include "core/converting/raster_conversion.h"
#include "core/platform/error_text.h"

namespace {

constexpr int kViewWidth = 420, kViewHeight = 240; // the picture page's Image3

struct Digest {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint64_t x)
    {
        for (int i = 0; i < 8; ++i) {
            value ^= (x >> (8 * i)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        const rastrel::Result<rastrel::Picture> load =
            rastrel::LoadKeptPicture(path, rastrel::SampledStorage{kViewWidth, kViewHeight});
        if (!load) {
            std::printf("%s: %s\n", path.filename().string().c_str(), rastrel::ErrorText(load.Failure()).c_str());
            continue;
        }
        const rastrel::Picture& picture = *load;
        Digest digest;
        std::vector<rastrel::Colour> view(std::size_t(kViewWidth) * kViewHeight);
        rastrel::SamplePicture(picture, kViewWidth, kViewHeight, view.data(), kViewWidth, false);
        for (rastrel::Colour c : view)
            digest.Add(c);
        rastrel::ConversionRasters rasters;
        const int sizes[][2] = {{84, 48}, {4, 8}, {17, 9}, {84, 13}, {40, 48}};
        for (const auto& size : sizes)
            for (std::int32_t threshold : {rastrel::kDefaultThreshold, std::int32_t(0x404040), std::int32_t(0xC0C0C0)})
                for (bool invert : {false, true}) {
                    rastrel::PixelFrame frame;
                    frame.SetFrameSize(size[0], size[1]);
                    rastrel::ConvertPicture(rasters, frame, &picture, threshold, invert);
                    rastrel::ApplyPicture(rasters, frame, {});
                    for (rastrel::Colour c : rasters.ConvertedRaster.pixels)
                        digest.Add(c);
                    for (int y = 0; y < size[1]; ++y)
                        for (int x = 0; x < size[0]; ++x)
                            digest.Add(frame.ReadPixel(x, y));
                }
        std::printf("%s: %dx%d %016llx\n", path.filename().string().c_str(), picture.Width(), picture.Height(),
                    static_cast<unsigned long long>(digest.value));
    }
    return 0;
}
