#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/byte_source.h"
#include "core/converting/dithering.h"
#include "core/reading/picture_limits.h"
#include "core/frame/frame_result.h"
#include "core/frame/pixel_frame.h"
#include "core/converting/picture_sampler.h"
#include "core/converting/raster_conversion.h"

namespace rastrel {

struct ConversionSettings {
    int width = kMaxFrameWidth;
    int height = kMaxFrameHeight;
    std::int32_t threshold = kDefaultThreshold;
    bool invert = false;
    Dither dither = Dither::None;
    // PNG, JPEG and GIF pictures whose pixels would take more bytes are refused unread.
    std::uint64_t maxPictureBytes = kMaxPictureBytes;
    Colour background = clWhite; // transparent pixels and contain's padding are laid on this
};

enum class PictureKind { Bmp, Png, Jpeg, Gif };

// The kind a file's extension names, compared without regard to case; none for others.
std::optional<PictureKind> PictureKindOf(const std::filesystem::path& path);

// The extensions of the kinds this build reads, bitmaps first (".bmp", ".png", ...).
std::vector<std::string> ReadableExtensions();

// Reads a picture file of any kind the converter knows and converts it into a frame of the
// settings' size, exactly as the picture page's "Преобразовать" and "Применить" would.
FrameConversion ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings);

// The same for a picture's bytes whose kind is known.
FrameConversion ConvertPictureBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                    const ConversionSettings& settings);

#if RASTREL_PICTURE_KINDS
// The way of a streamed picture (PNG, JPEG, GIF) to its frame: a reader delivers the rows to
// Sink(), and once the last is in, Converted() makes the frame of the settings from them.
class StreamedConversion {
public:
    explicit StreamedConversion(const ConversionSettings& settings);
    RowSink& Sink() { return sampler_; }
    FrameConversion Converted() const;

private:
    ConversionSettings settings_;
    PictureSampler sampler_;
};
#endif

} // namespace rastrel
