#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rastrel {

// Replaces `path` with a file of `content`, whole or not at all: the bytes go to a new file in
// the same folder, which then takes the name in one rename. Through a symbolic link the link's
// target is replaced and the link stays; an existing file keeps its permission bits. A path
// naming something other than a regular file (a device, a pipe) is written to directly
// instead of being replaced. An empty string on success, else the message naming `path`
// (without a full stop).
// While the new file is written it is pending (AddPendingFile): a signal that ends the
// program removes it.
std::string ReplaceFileContent(const std::filesystem::path& path, const std::string& content);

// Several files replaced all or none: every content is written beside its path first, and
// only when all are written are they put in place, so that a failure part way (a full disk)
// leaves every old file as it was. The first failure's message.
std::string ReplaceFilesContent(const std::vector<std::pair<std::filesystem::path, std::string>>& files);

} // namespace rastrel
