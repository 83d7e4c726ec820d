#pragma once

#include <string>

namespace rastrel {

// Writes `content` to `path` whole or not at all: the bytes go to a new file beside it, which
// then replaces `path` in one rename. Returns an empty string on success, else the reason.
std::string WriteFileAtomically(const std::string& path, const std::string& content);

} // namespace rastrel
