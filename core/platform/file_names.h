#pragma once

#include <filesystem>
#include <string>

namespace rastrel {

// The text after the last dot of a file's name ("bmp" for ".bmp" and "a.tar.bmp"), empty
// when the name has no dot: the extension as the loaders compare it.
std::string ExtensionOf(const std::filesystem::path& path);

// True when `a` equals the lower-case ASCII text `lower` without regard to case.
bool EqualsIgnoringCase(const std::string& a, const char* lower);

// A path as UTF-8 text, for messages, on every platform.
std::string PathText(const std::filesystem::path& path);

// The absolute form of a path for messages, without "." and ".." steps; the path itself when
// it has none.
std::string FullPathText(const std::filesystem::path& path);

} // namespace rastrel
