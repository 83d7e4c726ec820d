#pragma once

#include <filesystem>
#include <string>

namespace rastrel {

// Replaces `path` with a file of `content`, whole or not at all: the bytes go to a new file in
// the same folder, which then takes the name in one rename. Through a symbolic link the link's
// target is replaced and the link stays; an existing file keeps its permission bits. A path
// naming something other than a regular file (a device, a pipe) is written to directly
// instead of being replaced. An empty string on success, else the message naming `path`
// (without a full stop).
std::string ReplaceFileContent(const std::filesystem::path& path, const std::string& content);

} // namespace rastrel
