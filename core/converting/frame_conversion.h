#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/byte_source.h"
#include "core/platform/result.h"
#include "core/converting/dithering.h"
#include "core/reading/picture_kinds.h"
#include "core/reading/picture_limits.h"
#include "core/frame/frame.h"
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
    Fit fit = Fit::Stretch;
    // PNG, JPEG and GIF pictures whose pixels would take more bytes are refused unread.
    std::uint64_t maxPictureBytes = kMaxPictureBytes;
    Colour background = clWhite; // transparent pixels and contain's padding are laid on this
};

// A picture file converted: its frame, and the frames the file holds (of an animation only
// the first is converted).
struct ConvertedPicture {
    Frame frame;
    int pictureFrames = 1;
};

// Reads a picture file of any kind the converter knows and converts it into a frame of the
// settings' size, exactly as the picture page's "Преобразовать" and "Применить" would.
Result<ConvertedPicture> ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings);

// The same for a picture's bytes whose kind is known.
Result<ConvertedPicture> ConvertPictureBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                             const ConversionSettings& settings);

// The way of every picture to its frame: a reader delivers the rows to Sampler(), and once
// the last is in, Converted() makes the frame of the settings from them.
class StreamedConversion {
public:
    explicit StreamedConversion(const ConversionSettings& settings);
    PictureSampler& Sampler() { return sampler_; }
    Frame Converted() const;

private:
    ConversionSettings settings_;
    PictureSampler sampler_;
};

} // namespace rastrel
