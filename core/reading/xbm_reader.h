#pragma once

#include <cstdint>

#include "core/platform/byte_source.h"
#include "core/platform/result.h"
#include "core/reading/picture_limits.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// Reads an X bitmap (C text: NAME_width, NAME_height and the array NAME_bits, rows packed
// eight pixels a byte with the leftmost in bit 0, 1 the foreground) into `sink`: 1 is black,
// 0 white, offered as two colours so that a shrink keeps thin lines. Its text goes through the
// array reader, so it takes what that takes; sides up to 1024. On any fault, whatever the sink
// received must not be used.
Status ReadXbm(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes = kMaxPictureBytes);

} // namespace rastrel
