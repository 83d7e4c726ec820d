#pragma once

#include <string>

#include "core/platform/result.h"

namespace rastrel {

// Writes `content` to standard output and flushes it.
Status WriteStandardOutput(const std::string& content);

// What --check finds: success when `path` holds exactly `content` (with `anyLineEnds`, CR LF
// and LF count as the same line end), else that it is out of date, missing or unreadable.
Status CompareWithFile(const std::string& path, const std::string& content, bool anyLineEnds);

} // namespace rastrel
