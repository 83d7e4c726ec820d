#pragma once

#include <cstdint>

#include "core/platform/byte_source.h"
#include "core/reading/picture_limits.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// Reads a JPEG file (baseline or progressive, grey, colour or CMYK, any subsampling) into
// `sink`, row by row. Rows the sink does not want are skipped without colour conversion;
// the rows it takes are exactly those of a full decode. Any error or corrupt-data warning
// refuses the file: the error is returned and whatever the sink
// received must not be used.
Status ReadJpeg(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes = kMaxPictureBytes);

} // namespace rastrel
