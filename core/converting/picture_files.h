#pragma once

#include <filesystem>

#include "core/platform/result.h"
#include "core/reading/picture.h"

namespace rastrel {

enum class PictureStorage {
    InMemory, // every byte the picture needs is copied: the file may change afterwards
    Streamed, // the file stays open and only sampled rows are ever read
};

// Reads a picture file whole, as a Picture that the window can sample again and again: the
// kind by the extension (the kinds table's), then the file. Only bitmaps are read this way;
// any other extension is refused as unknown before the file is opened.
Result<Picture> ReadPictureFile(const std::filesystem::path& path, PictureStorage storage);

} // namespace rastrel
