#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/byte_source.h"
#include "core/picture.h"

namespace rastrel {

// No picture larger than this is decoded: a hostile header cannot make us allocate or loop
// beyond it. An 8000 x 6000 photo (48 Mpx) fits twice over.
constexpr std::uint64_t kMaxPicturePixels = 100'000'000;

// The outcome of reading a picture: the picture, or the message that tells why not
// (without the error box's full stop).
struct PictureLoad {
    std::optional<Picture> picture;
    std::string error;
    explicit operator bool() const { return picture.has_value(); }
};

// Decodes a Windows bitmap from its bytes. Uncompressed rows stay in `bytes` and are read
// when sampled; run-length data is expanded into memory at once. Pictures of more than
// `maxPixels` are refused as too large to create.
PictureLoad DecodeBitmap(std::shared_ptr<const ByteSource> bytes, std::uint64_t maxPixels = kMaxPicturePixels);

enum class PictureStorage {
    InMemory, // every byte the picture needs is copied: the file may change afterwards
    Streamed, // the file stays open and only sampled rows are ever read
};

// Loads a picture file as the picture page does: the kind by the extension, then the file.
PictureLoad LoadPictureFile(const std::filesystem::path& path, PictureStorage storage);

} // namespace rastrel
