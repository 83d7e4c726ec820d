#pragma once

#include <filesystem>

#include "core/platform/result.h"
#include "core/reading/picture.h"

namespace rastrel {

// What the picture page keeps of a picture: the rows and columns that its view of
// viewWidth x viewHeight and the conversions at every frame size sample (a one-bit picture
// whole), copied into memory so that the file may change afterwards. Much less than the whole
// picture for a large photo, and read in a fraction of the time.
struct SampledStorage {
    int viewWidth;
    int viewHeight;
};

// Reads a picture file and keeps of it what the picture page samples.
Result<Picture> LoadKeptPicture(const std::filesystem::path& path, SampledStorage storage);

} // namespace rastrel
