#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rastrel {

// What the program was doing with a file when the system refused.
enum class FileAction { Open, Create, Read, Write };

// Every way a step of the program can fail. The data an error names travels with it in
// Error; ErrorText (error_text.h) is the one place that turns both into the program's words.
enum class ErrorCode {
    // Files and standard streams the system refused: action, path (none for a stream), reason.
    File,
    StandardStream,
    OutOfMemory,
    // Picture files.
    UnknownExtension, // detail: the extension, without its dot
    NoExtension,      // path; detail: the extensions this build reads (".bmp .png")
    BitmapNotValid,
    StreamRead,        // a bitmap whose data ends before its header says
    NotValid,          // kind; detail: the reason, or the error inside (cause)
    TooLarge,          // kind, width, height
    TooLargeAnimation, // kind, count (frames), width, height
    KindNotInBuild,    // kind
    // Array texts.
    TextTooLarge,  // count: the largest text in MB
    ItemAboveByte, // count: the item's number from 1; detail: the item as written
    ItemNotNumber, // the same
    NoClosingBrace,
    NoArray,
    NoArrayNamed,        // detail: the name; names: the arrays there are
    FrameSizeOutOfRange, // width, height; count: the largest side
    ArrayLengthWrong,    // width, height; count: the bytes there are; needed: the bytes the frame needs
    // Output.
    PngNotMade, // detail: the encoder's reason
    PngNotInBuild,
    OutputMissing,   // detail: the file as given
    OutputOutOfDate, // detail: the file as given
};

struct Error {
    explicit Error(ErrorCode c) : code(c) {}

    ErrorCode code;
    FileAction action = FileAction::Open;
    std::filesystem::path path;
    std::string kind;   // the picture kind's name, as messages say it: "PNG"
    std::string detail; // a reason, a name or an item: what the code above says
    std::vector<std::string> names;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t count = 0;
    std::uint64_t needed = 0;
    std::uint64_t system = 0;           // the system's own code, where the system refused
    std::shared_ptr<const Error> cause; // a NotValid picture's error of the reader inside it
    std::string input;                  // the input it concerns, named before it when there are several

    // The errors with data, made the same way everywhere.
    static Error FileRefused(FileAction action, const std::filesystem::path& path, std::string reason);
    static Error StreamRefused(FileAction action, std::string reason);
    static Error NotValid(const char* kind, std::string reason);
    static Error NotValid(const char* kind, const Error& cause);
    static Error TooLarge(const char* kind, std::uint64_t width, std::uint64_t height);
    static Error TooLargeAnimation(const char* kind, std::uint64_t frames, std::uint64_t width, std::uint64_t height);
    static Error WithDetail(ErrorCode code, std::string detail);
};

// The reason of a file cut short, in the words every reader uses.
inline constexpr const char* kEndsTooEarly = "the file ends too early";

} // namespace rastrel
