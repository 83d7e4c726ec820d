#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/frame/colour.h"
#include "core/platform/byte_source.h"
#include "core/platform/result.h"
#include "core/reading/gif_reader.h"
#include "core/reading/picture.h"
#include "core/reading/row_sink.h"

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

// Reads a picture's bytes (its first frame) into the sink, row by row; the frames the file
// holds. After a failure, whatever the sink received must not be used.
using ReadPictureRows = Result<int> (*)(const std::shared_ptr<const ByteSource>& bytes, RowSink& sink,
                                        const ReadingSettings& settings);

// Decodes a picture whose rows can be read in any order, and are read only when sampled.
using DecodePicture = Result<Picture> (*)(std::shared_ptr<const ByteSource> bytes, std::uint64_t maxBytes);

// Reads every frame of an animation, each into the sink's next row sink.
using ReadPictureFrames = Status (*)(const std::shared_ptr<const ByteSource>& bytes, AnimationSink& sink,
                                     const ReadingSettings& settings);

// One kind of picture file the program knows. A kind has a reader of rows or a decoder, or
// neither in a build made without the kind's library.
struct PictureKindRow {
    PictureKind kind;
    const char* name;                    // as messages and the help name it
    std::vector<std::string> extensions; // lower case, without the dot
    ReadPictureRows read;                // a reader that delivers rows as its file holds them
    DecodePicture decode;                // a decoder of pictures that keep their rows in the file
    ReadPictureFrames readFrames;        // null for a kind without animations, or without decoder

    bool Readable() const { return read || decode; }
};

// What a reader of one still picture's rows gives the table.
inline Result<int> StillPicture(const Status& read)
{
    if (!read)
        return read.Failure();
    return 1;
}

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
