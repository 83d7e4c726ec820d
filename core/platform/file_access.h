#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/platform/system_error_text.h"

namespace rastrel {

// Why the system refused a file: its code and its reason in the platform's own words.
struct FileError {
    SystemErrorCode code = 0;
    std::string reason; // without a full stop

    explicit operator bool() const { return !reason.empty(); }
    // No such file, or no such folder on the way to it.
    bool Missing() const;
};

// A file that the program opened itself, by its wide name on Windows so that names in any
// script open. Every failure comes back with the system's reason; closed when destroyed.
class File {
public:
    // An existing regular file, for reading bytes as they are. Never waits: a FIFO, a device
    // or a socket is refused at once (a FIFO would block the open until another program wrote
    // to it), and so is a folder. On Windows others may read the file meanwhile, not write it.
    static File OpenToRead(const std::filesystem::path& path, FileError& error);
    // An existing file that is not a regular one (a device, a pipe), for writing.
    static File OpenToWrite(const std::filesystem::path& path, FileError& error);
    // A new file for writing, only where no file of that name exists yet. On POSIX systems it
    // takes `mode`'s permission bits when given (an existing file's, for the one replacing it).
    static File CreateNew(const std::filesystem::path& path, FileError& error, int mode = -1);

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    explicit operator bool() const;

    // Copies up to `count` bytes; fewer only at the end of the file (0 there) or on failure.
    std::size_t Read(void* destination, std::size_t count, FileError& error);
    // Reads to the end of the file, or `limit` bytes at the most (false with `text` partly
    // filled when it holds more).
    bool ReadUpTo(std::string& text, std::size_t limit, FileError& error);
    // Writes every byte or fails.
    FileError Write(const void* bytes, std::size_t count);
    // Closes the file: what the system then says about the writes counts too.
    FileError Close();
    // The file's length in bytes.
    std::uint64_t Size() const;
    // Hands the file over to a C stream ("rb") for buffered reading at any offset.
    std::FILE* IntoStream(FileError& error);

private:
#ifdef _WIN32
    explicit File(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
#else
    explicit File(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
#endif
};

// Moves a stream from File::IntoStream to `offset` bytes from its start, past 2 GB too.
bool SeekStream(std::FILE* stream, std::uint64_t offset);

// The system's reason for what the last failed call on this thread left.
FileError LastFileError();

// Gives `from` the name `to`, replacing a file of that name in one step.
FileError RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file, if it can: for a half-written file that is given up.
void RemoveFile(const std::filesystem::path& path);

} // namespace rastrel
