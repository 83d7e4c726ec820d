/*
 * Turns an error's code and data into the sentence shown to the user. ErrorText() calls Text(),
 * which picks the wording by code, and puts the input's name in front when there is one. Text()
 * calls itself for an invalid picture that holds the error of the reader inside it. Some sentences
 * end without a full stop, which WithFullStop() can add as a separate step.
 */
#include "core/platform/error_text.h"

#include <cerrno>

#include "core/platform/file_names.h"
#include "core/platform/system_error_text.h"

namespace rastrel {

namespace {

const char* Verb(FileAction action)
{
    switch (action) {
    case FileAction::Open:
        return "open";
    case FileAction::Create:
        return "create";
    case FileAction::Read:
        return "read";
    // Leaves the switch for the return below, which also gives every path a result.
    case FileAction::Write:
        break;
    }
    return "write";
}

std::string FileText(FileAction action, const std::filesystem::path& path, const std::string& reason)
{
    return std::string("Cannot ") + Verb(action) + " file \"" + FullPathText(path) + "\". " + reason;
}

std::string Size(std::uint64_t width, std::uint64_t height, const char* by)
{
    return std::to_string(width) + by + std::to_string(height);
}

// An error's sentence as the reason inside another's parentheses.
std::string AsReason(std::string sentence)
{
    // Only an ASCII capital is lowered, so "Stream read error" becomes "stream read error" while a
    // quote, a digit or a UTF-8 byte stays; front() needs the check for empty text.
    if (!sentence.empty() && sentence.front() >= 'A' && sentence.front() <= 'Z')
        sentence.front() = char(sentence.front() - 'A' + 'a');
    return sentence;
}

std::string Text(const Error& e)
{
    switch (e.code) {
    case ErrorCode::File:
        return FileText(e.action, e.path, e.detail);
    case ErrorCode::StandardStream: {
        // Open counts as reading here, and Create as writing.
        const bool reading = e.action == FileAction::Open || e.action == FileAction::Read;
        return std::string("Cannot ") + (reading ? "read standard input. " : "write to standard output. ") + e.detail;
    }
    case ErrorCode::OutOfMemory:
        // Uses ENOMEM for both number and text, whatever the error's own fields hold.
        return "System Error.  Code: " + std::to_string(ENOMEM) + ".\n" + ErrnoText(ENOMEM);
    case ErrorCode::UnknownExtension:
        return "Unknown picture file extension (." + e.detail + ")";
    case ErrorCode::NoExtension:
        // Borrows the form of a refused open, with this reason in place of the system's.
        return FileText(FileAction::Open, e.path,
                        "The name has no extension to tell the picture's kind (this build reads " + e.detail + ")");
    case ErrorCode::BitmapNotValid:
        return "Bitmap image is not valid";
    case ErrorCode::StreamRead:
        return "Stream read error";
    case ErrorCode::NotValid:
        // A cause wins over detail: kind "ICO" with a BitmapNotValid cause gives "ICO image is not
        // valid (bitmap image is not valid)."
        return e.kind + " image is not valid (" + (e.cause ? AsReason(Text(*e.cause)) : e.detail) + ").";
    case ErrorCode::TooLarge:
        return e.kind + " image is too large (" + Size(e.width, e.height, " x ") + " pixels).";
    case ErrorCode::TooLargeAnimation:
        return e.kind + " image is too large (" + std::to_string(e.count) + " frames of " +
               Size(e.width, e.height, " x ") + " pixels).";
    case ErrorCode::KindNotInBuild:
        return e.kind + " pictures are not supported by this build of rastrel-cli";
    case ErrorCode::TextTooLarge:
        return "The array text is larger than " + std::to_string(e.count) + " MB";
    case ErrorCode::ItemAboveByte:
        return "Array item " + std::to_string(e.count) + " (" + e.detail + ") is above 255";
    case ErrorCode::ItemNotNumber:
        return "Array item " + std::to_string(e.count) + " (" + e.detail + ") is not a number";
    case ErrorCode::NoClosingBrace:
        return "The array initializer has no closing brace";
    case ErrorCode::NoArray:
        return "The text holds no array initializer";
    case ErrorCode::NoArrayNamed: {
        std::string text = "The text holds no array named " + e.detail;
        // Without names the sentence ends here, as the list below would be empty.
        if (e.names.empty())
            return text + "; it holds no named array";
        text += "; its arrays are ";
        // The comma goes before every name but the first: "a" and "b" give "its arrays are a, b".
        for (std::size_t n = 0; n < e.names.size(); ++n)
            text += (n ? ", " : "") + e.names[n];
        return text;
    }
    case ErrorCode::FrameSizeOutOfRange:
        // The largest side serves as both width and height, so a count of 64 reads "1x1 to 64x64".
        return "The frame " + Size(e.width, e.height, "x") + " is not within 1x1 to " + Size(e.count, e.count, "x");
    case ErrorCode::ArrayLengthWrong:
        return "The array has " + std::to_string(e.count) + (e.count == 1 ? " byte" : " bytes") + "; the " +
               Size(e.width, e.height, "x") + " frame needs " + std::to_string(e.needed);
    case ErrorCode::PngNotMade:
        return "PNG image could not be made (" + e.detail + ")";
    case ErrorCode::PngNotInBuild:
        return "PNG output is not part of this build of Rastrel";
    case ErrorCode::OutputMissing:
        return "\"" + e.detail + "\" is missing: run without --check to write it";
    case ErrorCode::OutputOutOfDate:
        return "\"" + e.detail + "\" is out of date: run without --check to regenerate it";
    }
    // Reached only by a value that is none of the cases above; the text is then empty.
    return {};
}

} // namespace

std::string ErrorText(const Error& error)
{
    const std::string text = Text(error);
    // With input "a.bmp" the result is "a.bmp: Stream read error".
    return error.input.empty() ? text : error.input + ": " + text;
}

std::string WithFullStop(std::string message)
{
    // The unsigned comparison puts UTF-8 bytes above 127 after ".", so text ending in a non-ASCII
    // letter gets its stop too. A message already ending in "." is left alone.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace rastrel
