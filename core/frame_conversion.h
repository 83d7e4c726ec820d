#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/byte_source.h"
#include "core/dithering.h"
#include "core/picture_rows.h"
#include "core/pixel_frame.h"
#include "core/thresholding.h"

namespace rastrel {

struct ConversionSettings {
    int width = kMaxFrameWidth;
    int height = kMaxFrameHeight;
    std::int32_t threshold = kDefaultThreshold;
    bool invert = false;
    Dither dither = Dither::None;
    // PNG, JPEG and GIF pictures whose pixels would take more bytes are refused unread.
    std::uint64_t maxPictureBytes = kMaxPictureBytes;
};

// A converted picture file: the frame, or the message (without its full stop) saying why not.
struct FrameConversion {
    std::optional<PixelFrame> frame;
    std::string error;
    explicit operator bool() const { return frame.has_value(); }
};

enum class PictureKind { Bmp, Png, Jpeg, Gif };

// The kind a file's extension names, compared without regard to case; none for others.
std::optional<PictureKind> PictureKindOf(const std::filesystem::path& path);

// Reads a picture file of any kind the converter knows and converts it into a frame of the
// settings' size, exactly as the picture page's "Преобразовать" and "Применить" would.
FrameConversion ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings);

// The same for a picture's bytes whose kind is known.
FrameConversion ConvertPictureBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                    const ConversionSettings& settings);

} // namespace rastrel
