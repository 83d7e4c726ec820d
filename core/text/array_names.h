#pragma once

#include <filesystem>
#include <string>

namespace rastrel {

// True for a C identifier that can name an array: ASCII letters, digits and underscores, not
// starting with a digit, and not one of the keywords of C, C++ or GNU C.
bool IsArrayName(const std::string& text);

// The array name for a picture file: its name without the extension, every character other
// than an ASCII letter, digit or underscore turned into "_", and a "_" put before a leading
// digit or a C keyword, so the result always satisfies IsArrayName.
std::string ArrayNameForFile(const std::filesystem::path& path);

} // namespace rastrel
