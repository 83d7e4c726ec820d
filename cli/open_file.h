#pragma once

#include <cstdio>
#include <filesystem>

namespace rastrel {

// std::fopen for a path of any characters: Windows takes the wide path, so names outside the
// system's code page open too. Sets errno on failure, as std::fopen does.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

} // namespace rastrel
