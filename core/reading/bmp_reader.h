#pragma once

#include <cstdint>
#include <memory>

#include "core/platform/byte_source.h"
#include "core/platform/result.h"
#include "core/reading/picture.h"
#include "core/reading/picture_limits.h"

namespace rastrel {

// Decodes a Windows bitmap from its bytes. Uncompressed rows stay in `bytes` and are read
// when sampled; run-length data is expanded into memory at once. A picture whose pixel data
// would take more than `maxBytes` in memory is refused as too large to create, before anything
// is allocated.
Result<Picture> DecodeBitmap(std::shared_ptr<const ByteSource> bytes, std::uint64_t maxBytes = kMaxPictureBytes);

} // namespace rastrel
