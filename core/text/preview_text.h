#pragma once

#include <string>

#include "core/frame/frame.h"

namespace rastrel {

// The frame drawn with block characters for a terminal: two pixel rows a line, one character a
// column (" ", "▀" upper set, "▄" lower set, "█" both; UTF-8), every line ending with LF.
// With an odd height the last line's lower pixels are clear.
std::string BuildPreviewText(const Frame& frame);

} // namespace rastrel
