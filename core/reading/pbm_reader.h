#pragma once

#include <cstdint>

#include "core/platform/byte_source.h"
#include "core/reading/picture_limits.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// Reads a portable bitmap, binary (P4) or plain (P1), into `sink` row by row: 1 is black, 0
// white, offered as two colours so that a shrink keeps thin lines. Only the rows the sink wants
// are read. On any fault the error is returned and whatever the sink
// received must not be used.
Status ReadPbm(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes = kMaxPictureBytes);

} // namespace rastrel
