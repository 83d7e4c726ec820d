#pragma once

#include <string>

namespace rastrel {

// The texts of a failed picture load, as the error box and the converter show them.
inline constexpr const char* kBitmapNotValid = "Bitmap image is not valid";
inline constexpr const char* kStreamReadError = "Stream read error";

std::string UnknownExtensionMessage(const std::string& extension);
std::string CannotOpenMessage(const std::string& fullPath, const std::string& reason);
std::string SystemErrorMessage(int code, const std::string& text);
// A message of the system's "out of memory" kind: what an absurd picture size gives.
std::string OutOfMemoryMessage();

// What the error box finally shows: a full stop appended when the last character
// comes after "." in character order, so "valid" gets one and ")" does not.
std::string WithFullStop(std::string message);

} // namespace rastrel
