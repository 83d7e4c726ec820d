#pragma once

#include <string>

namespace rastrel {

// Writes `content` to `path` whole or not at all: the bytes go to a new file beside it, which
// then replaces `path` in one rename. A path that names something other than a regular file
// (a device, a pipe) is written to directly instead of being replaced. Returns an empty string
// on success, else one line naming the file and the system's reason (without a full stop).
std::string WriteFileAtomically(const std::string& path, const std::string& content);

// Writes `content` to standard output and flushes it; the same kind of message on failure.
std::string WriteStandardOutput(const std::string& content);

// What --check finds: an empty string when `path` holds exactly `content` (with
// `anyLineEnds`, CR LF and LF count as the same line end), else the line saying that it is out
// of date, missing or unreadable (without a full stop).
std::string CompareWithFile(const std::string& path, const std::string& content, bool anyLineEnds);

} // namespace rastrel
