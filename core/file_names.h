#pragma once

#include <filesystem>
#include <string>

namespace rastrel {

// The extension of a file's name without its dot, as the loaders compare it.
std::string ExtensionOf(const std::filesystem::path& path);

// True when `a` equals the lower-case ASCII text `lower` without regard to case.
bool EqualsIgnoringCase(const std::string& a, const char* lower);

// A path as UTF-8 text, for messages, on every platform.
std::string PathText(const std::filesystem::path& path);

// The absolute form of a path for messages; the path itself when it has none.
std::string FullPathText(const std::filesystem::path& path);

} // namespace rastrel
