#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/byte_source.h"
#include "core/picture.h"
#include "core/picture_limits.h"

namespace rastrel {

// The outcome of reading a picture: the picture, or the message that tells why not
// (without the error box's full stop).
struct PictureLoad {
    std::optional<Picture> picture;
    std::string error;
    explicit operator bool() const { return picture.has_value(); }
};

// Decodes a Windows bitmap from its bytes. Uncompressed rows stay in `bytes` and are read
// when sampled; run-length data is expanded into memory at once. A picture whose pixel data
// would take more than `maxBytes` in memory is refused as too large to create, before anything
// is allocated.
PictureLoad DecodeBitmap(std::shared_ptr<const ByteSource> bytes, std::uint64_t maxBytes = kMaxPictureBytes);

enum class PictureStorage {
    InMemory, // every byte the picture needs is copied: the file may change afterwards
    Streamed, // the file stays open and only sampled rows are ever read
};

// Loads a picture file: the kind by the extension, then the file.
PictureLoad LoadPictureFile(const std::filesystem::path& path, PictureStorage storage);

// What the picture page keeps of a picture: the rows and columns that its view of
// viewWidth x viewHeight and the conversions at every frame size sample (a one-bit picture
// whole), copied into memory so that the file may change afterwards. Much less than the whole
// picture for a large photo, and read in a fraction of the time.
struct SampledStorage {
    int viewWidth;
    int viewHeight;
};

// Loads a picture file as the picture page does.
PictureLoad LoadPictureFile(const std::filesystem::path& path, SampledStorage storage);

} // namespace rastrel
