#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/converting/frame_conversion.h"
#include "core/platform/result.h"

namespace rastrel {

// Every frame of a picture file, each converted as a picture on its own would be.
struct Animation {
    std::vector<Frame> frames;
    std::vector<int> delays; // milliseconds each frame is shown; 0 for a still picture
};

// An animated GIF gives each of its frames as a viewer shows it (see ReadGifFrames); any
// other picture, a GIF of one frame included, is one frame.
Result<Animation> ConvertPictureFrames(const std::filesystem::path& path, const ConversionSettings& settings);

// The same for a picture's bytes whose kind is known.
Result<Animation> ConvertPictureFramesBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                            const ConversionSettings& settings);

} // namespace rastrel
