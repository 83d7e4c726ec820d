#pragma once

#include <string>

namespace rastrel {

// Writes `content` to standard output and flushes it; on failure the line naming it and the
// reason (without a full stop).
std::string WriteStandardOutput(const std::string& content);

// What --check finds: an empty string when `path` holds exactly `content` (with
// `anyLineEnds`, CR LF and LF count as the same line end), else the line saying that it is out
// of date, missing or unreadable (without a full stop).
std::string CompareWithFile(const std::string& path, const std::string& content, bool anyLineEnds);

} // namespace rastrel
