#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/byte_source.h"
#include "core/reading/picture.h"
#include "core/reading/picture_limits.h"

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

} // namespace rastrel
