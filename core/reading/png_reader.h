#pragma once

#include <cstdint>

#include "core/platform/byte_source.h"
#include "core/reading/picture_limits.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// Reads a PNG file of any colour type, bit depth and interlacing into `sink`, row by row,
// with transparency laid on `background` and 16-bit channels widened to 8 bits. The whole file
// is checked, up to its end chunk: on any fault the error is returned and
// whatever the sink received must not be used.
Status ReadPng(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes = kMaxPictureBytes,
               Colour background = clWhite);

} // namespace rastrel
