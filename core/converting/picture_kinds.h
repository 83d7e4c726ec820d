#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/converting/picture_sampler.h"
#include "core/frame/colour.h"
#include "core/platform/byte_source.h"
#include "core/reading/gif_reader.h"

namespace rastrel {

enum class PictureKind { Bmp, Png, Jpeg, Gif, Pbm, Xbm };

// What a reader is told: a picture whose pixels would take more than maxBytes is refused
// unread; transparent pixels are laid on the background.
struct ReadingSettings {
    std::uint64_t maxBytes;
    Colour background;
    // What each frame of an animation read whole is held as once converted.
    std::uint64_t heldPerFrame = kAnimationFrameBytes;
};

// Reads a picture's bytes (its first frame) into the sampler, row by row, and counts the
// frames the file holds; the message that says why not (empty on success), after which
// whatever the sampler received must not be used.
using ReadPictureRows = std::string (*)(const std::shared_ptr<const ByteSource>& bytes, PictureSampler& sampler,
                                        const ReadingSettings& settings, int& frames);

// Reads every frame of an animation, each into the sink's next row sink.
using ReadPictureFrames = std::string (*)(const std::shared_ptr<const ByteSource>& bytes, AnimationSink& sink,
                                          const ReadingSettings& settings);

// One kind of picture file the converter knows.
struct PictureKindRow {
    PictureKind kind;
    const char* name;                    // as messages and the help name it
    std::vector<std::string> extensions; // lower case, without the dot
    ReadPictureRows read;                // null in a build made without the kind's decoder
    ReadPictureFrames readFrames;        // null for a kind without animations, or without decoder
};

// Every kind, in the order the help lists them.
const std::vector<PictureKindRow>& PictureKinds();
const PictureKindRow& KindRow(PictureKind kind);

// The kind a file's extension names, compared without regard to case; none for others.
std::optional<PictureKind> PictureKindOf(const std::filesystem::path& path);

// The kinds this build reads, in the table's order. (Whether it writes PNG: CanEncodePng.)
std::vector<const PictureKindRow*> ReadableKinds();

// The extensions of those kinds, bitmaps first (".bmp", ".png", ...).
std::vector<std::string> ReadableExtensions();

} // namespace rastrel
