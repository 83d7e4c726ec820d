#pragma once

#include <filesystem>
#include <string>

#include "core/platform/error.h" // FileAction

namespace rastrel {

// "Cannot open file "…". <reason>": how every file the program opens, reads or writes is
// reported, the window and the converter alike. The file is named by its full path, the
// reason is the system's (without a full stop, which WithFullStop() adds for display).
std::string FileMessage(FileAction action, const std::filesystem::path& path, const std::string& reason);

// The same for standard input and output: "Cannot read standard input. <reason>".
std::string StandardStreamMessage(FileAction action, const std::string& reason);

} // namespace rastrel
