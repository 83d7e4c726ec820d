#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/pixel_frame.h"
#include "core/thresholding.h"

namespace rastrel {

// How grey turns into set and clear pixels: a plain cut at the threshold, or one of the
// dithering methods for photos.
enum class Dither { None, FloydSteinberg, Atkinson, Ordered };

struct ConversionSettings {
    int width = kMaxFrameWidth;
    int height = kMaxFrameHeight;
    std::int32_t threshold = kDefaultThreshold;
    bool invert = false;
    Dither dither = Dither::None;
};

// A converted picture file: the frame, or the message (without its full stop) saying why not.
struct FrameConversion {
    std::optional<PixelFrame> frame;
    std::string error;
    explicit operator bool() const { return frame.has_value(); }
};

// Reads a picture file of any kind the converter knows and converts it into a frame of the
// settings' size, exactly as the picture page's "Преобразовать" and "Применить" would.
FrameConversion ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings);

} // namespace rastrel
