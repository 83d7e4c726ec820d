/*
 * Builds the texts shown when a picture cannot be loaded, by joining fixed words with the values
 * the caller passes. The missing-extension text is wrapped by FileMessage, and the out-of-memory
 * text goes through SystemErrorMessage, so that it has the same form as other system errors.
 */
#include "core/reading/load_messages.h"

#include <cerrno>

#include "core/platform/file_messages.h"
#include "core/platform/system_error_text.h"

namespace rastrel {

// The dot is added here, so the extension comes without one: bmp gives (.bmp).
std::string UnknownExtensionMessage(const std::string& extension)
{
    return "Unknown picture file extension (." + extension + ")";
}

std::string NoExtensionMessage(const std::filesystem::path& path, const std::string& extensions)
{
    return FileMessage(FileAction::Open, path,
                       "The name has no extension to tell the picture's kind (this build reads " + extensions + ")");
}

std::string SystemErrorMessage(int code, const std::string& text)
{
    return "System Error.  Code: " + std::to_string(code) + ".\n" + text;
}

std::string OutOfMemoryMessage()
{
    return SystemErrorMessage(ENOMEM, ErrnoText(ENOMEM));
}


std::string NotValidMessage(const char* kind, const std::string& reason)
{
    return std::string(kind) + " image is not valid (" + reason + ").";
}

std::string TooLargeMessage(const char* kind, std::uint64_t width, std::uint64_t height)
{
    return std::string(kind) + " image is too large (" + std::to_string(width) + " x " + std::to_string(height) +
           " pixels).";
}

// The size is worded as that of one frame: 3, 20 and 10 give "3 frames of 20 x 10 pixels".
std::string TooLargeAnimationMessage(const char* kind, std::uint64_t frames, std::uint64_t width, std::uint64_t height)
{
    return std::string(kind) + " image is too large (" + std::to_string(frames) + " frames of " +
           std::to_string(width) + " x " + std::to_string(height) + " pixels).";
}

} // namespace rastrel
