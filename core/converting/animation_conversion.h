#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/converting/frame_conversion.h"

namespace rastrel {

// Every frame of a picture file, each converted as a picture on its own would be.
struct AnimationConversion {
    std::vector<Frame> frames;
    std::vector<int> delays; // milliseconds each frame is shown; 0 for a still picture
    std::string error;       // without its full stop; the frames are empty when it is set
    explicit operator bool() const { return error.empty(); }
};

// An animated GIF gives each of its frames as a viewer shows it (see ReadGifFrames); any
// other picture, a GIF of one frame included, is one frame.
AnimationConversion ConvertPictureFrames(const std::filesystem::path& path, const ConversionSettings& settings);

// The same for a picture's bytes whose kind is known.
AnimationConversion ConvertPictureFramesBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                              const ConversionSettings& settings);

} // namespace rastrel
