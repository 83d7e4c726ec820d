// The bitmap reader's fuzz target: the converter's conversion (plain cut or dithering, as for
// every kind), then the picture read the ways the window reads it.
// Build with the asan preset for libFuzzer; bmp_replay runs the same target over files.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/reading/bmp_reader.h"
#include "core/converting/picture_sampling.h"
#include "core/converting/raster_conversion.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzPictureConversion(data, size, rastrel::PictureKind::Bmp);

    auto bytes = std::make_shared<rastrel::MemorySource>(std::vector<std::uint8_t>(data, data + size));
    // A smaller cap than the program's keeps each run fast; the checks are the same.
    constexpr std::uint64_t kFuzzMaxBytes = 1 << 22;
    const rastrel::Result<rastrel::Picture> load = rastrel::DecodeBitmap(bytes, kFuzzMaxBytes);
    if (!load)
        return 0;
    rastrel::PixelFrame frame;
    frame.SetFrameSize(84, 48);
    frame.ZeroFrame();
    rastrel::ConversionRasters rasters;
    rastrel::ConvertPicture(rasters, frame, &*load, rastrel::kDefaultThreshold, false);
    rastrel::ApplyPicture(rasters, frame, {});
    // The picture page's view samples without the one-bit rule; a small view covers that path.
    std::vector<rastrel::Colour> view(42 * 24);
    rastrel::SamplePicture(*load, 42, 24, view.data(), 42, false);

    // The window keeps only what its samplings read: scaled onto those sizes, the kept copy
    // must give exactly what the whole picture gives.
    if (!load->IsOneBit()) {
        const std::vector<int> widths{42, 4, 37, 84}, heights{24, 8, 19, 48};
        const rastrel::Picture kept = rastrel::KeepForSampling(*load, widths, heights);
        std::vector<rastrel::Colour> whole(84 * 48), part(84 * 48);
        for (int w : widths)
            for (int h : heights) {
                rastrel::SamplePicture(*load, w, h, whole.data(), 84, true);
                rastrel::SamplePicture(kept, w, h, part.data(), 84, true);
                if (whole != part)
                    __builtin_trap();
            }
    }
    return 0;
}
