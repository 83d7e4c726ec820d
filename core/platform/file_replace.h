#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/result.h"

namespace rastrel {

// Replaces `path` with a file of `content`, whole or not at all: the bytes go to a new file in
// the same folder, which then takes the name in one rename. Through a symbolic link the link's
// target is replaced and the link stays; an existing file keeps its permission bits. A path
// naming something other than a regular file (a device, a pipe) is written to directly
// instead of being replaced. A failure names `path`.
// While the new file is written it is pending (AddPendingFile): a signal that ends the
// program removes it.
Status ReplaceFileContent(const std::filesystem::path& path, const std::string& content);

// Several files replaced all or none: every content is written beside its path first, and
// only when all are written are they put in place, so that a failure part way (a full disk)
// leaves every old file as it was. Stops at the first failure.
Status ReplaceFilesContent(const std::vector<std::pair<std::filesystem::path, std::string>>& files);

} // namespace rastrel
