// The GIF reader's fuzz target, through the converter's own entry points: the first frame,
// then every frame composited. Build with the asan preset for libFuzzer; gif_replay runs the
// same target over files.
#include "core/converting/animation_conversion.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzPictureConversion(data, size, rastrel::PictureKind::Gif);
    auto bytes = std::make_shared<rastrel::MemorySource>(std::vector<std::uint8_t>(data, data + size));
    rastrel::ConversionSettings settings;
    settings.maxPictureBytes = std::uint64_t(1) << 22; // as in FuzzPictureConversion: fast runs
    settings.background = size % 2 ? rastrel::clBlack : rastrel::clWhite;
    settings.width = 20;
    settings.height = 16;
    (void)rastrel::ConvertPictureFramesBytes(bytes, rastrel::PictureKind::Gif, settings);
    return 0;
}
