#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/platform/error.h" // kEndsTooEarly

namespace rastrel {

// The texts of a failed picture load, as the error box and the converter show them.
inline constexpr const char* kBitmapNotValid = "Bitmap image is not valid";
inline constexpr const char* kStreamReadError = "Stream read error";

std::string UnknownExtensionMessage(const std::string& extension);
// A picture file whose name has no extension to tell its kind, in the cannot-open form with the
// full path and the extensions that this build reads (".bmp .png").
std::string NoExtensionMessage(const std::filesystem::path& path, const std::string& extensions);
std::string SystemErrorMessage(int code, const std::string& text);
// A message of the system's "out of memory" kind: what an absurd picture size gives.
std::string OutOfMemoryMessage();

// What the error box finally shows (defined with ErrorText, error_text.cpp).
std::string WithFullStop(std::string message);

// "PNG image is not valid (CRC mismatch).": the kind and the reason, as one sentence.
std::string NotValidMessage(const char* kind, const std::string& reason);
// A picture whose pixels would pass kMaxPictureBytes (or the limit in force).
std::string TooLargeMessage(const char* kind, std::uint64_t width, std::uint64_t height);
// An animation whose frames together would pass it.
std::string TooLargeAnimationMessage(const char* kind, std::uint64_t frames, std::uint64_t width, std::uint64_t height);

} // namespace rastrel
