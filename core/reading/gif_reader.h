#pragma once

#include <cstdint>
#include <string>

#include "core/platform/byte_source.h"
#include "core/reading/picture_limits.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// Reads the first frame of a GIF file into `sink`, row by row, on its logical screen (what
// the frame leaves uncovered, and its transparent colour, are white). The rest of the file
// is walked to its end without decoding, so that a cut or damaged file is refused: the
// message is returned (empty on success) and whatever the sink received must not be used.
std::string ReadGif(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes = kMaxPictureBytes);

} // namespace rastrel
