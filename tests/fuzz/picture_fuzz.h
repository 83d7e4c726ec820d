#pragma once
// What every picture fuzz target does with its input: the converter's own conversion of the
// bytes as one kind, with the plain cut or a dithering method chosen by the input's length,
// so that both ways through the sampler are fuzzed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/converting/frame_conversion.h"

inline int FuzzPictureConversion(const std::uint8_t* data, std::size_t size, rastrel::PictureKind kind)
{
    auto bytes = std::make_shared<rastrel::MemorySource>(std::vector<std::uint8_t>(data, data + size));
    rastrel::ConversionSettings settings;
    // A smaller limit than the converter's keeps each run fast; the checks are the same.
    settings.maxPictureBytes = std::uint64_t(1) << 22;
    constexpr rastrel::Dither kMethods[] = {rastrel::Dither::None, rastrel::Dither::FloydSteinberg,
                                            rastrel::Dither::None, rastrel::Dither::Ordered};
    settings.dither = kMethods[size % 4];
    if (size % 8 >= 4) {
        settings.width = 20;
        settings.height = 16;
    }
    (void)rastrel::ConvertPictureBytes(bytes, kind, settings);
    return 0;
}
