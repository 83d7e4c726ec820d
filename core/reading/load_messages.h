#pragma once

#include <string>

#include "core/platform/error_text.h" // TEMP

namespace rastrel {

inline constexpr const char* kBitmapNotValid = "Bitmap image is not valid";
inline constexpr const char* kStreamReadError = "Stream read error";
std::string UnknownExtensionMessage(const std::string& extension);
std::string OutOfMemoryMessage();

} // namespace rastrel
