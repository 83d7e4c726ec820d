#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace rastrel {

// Creates `path` for writing bytes as they are, only if no file of that name exists yet.
// Null with `error` set to the system's reason when it cannot.
std::FILE* CreateNewFile(const std::filesystem::path& path, std::string& error);

} // namespace rastrel
