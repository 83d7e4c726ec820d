#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "core/platform/result.h"
#include "core/platform/system_error_text.h"

namespace rastrel {

// A file that the program opened itself, by its wide name on Windows so that names in any
// script open. Every failure comes back with the system's reason; closed when destroyed.
class File {
public:
    // An existing regular file, for reading bytes as they are. Never waits: a FIFO, a device
    // or a socket is refused at once (a FIFO would block the open until another program wrote
    // to it), and so is a folder. On Windows others may read the file meanwhile, not write it.
    static Result<File> OpenToRead(const std::filesystem::path& path);
    // An existing file that is not a regular one (a device, a pipe), for writing.
    static Result<File> OpenToWrite(const std::filesystem::path& path);
    // A new file for writing, only where no file of that name exists yet. On POSIX systems it
    // takes `mode`'s permission bits when given (an existing file's, for the one replacing it).
    static Result<File> CreateNew(const std::filesystem::path& path, int mode = -1);

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    explicit operator bool() const;

    // Copies up to `count` bytes; fewer only at the end of the file (0 there).
    Result<std::size_t> Read(void* destination, std::size_t count);
    // Reads to the end of the file, but `count` bytes at the most.
    Result<std::string> ReadAtMost(std::size_t count);
    // Writes every byte or fails.
    Status Write(const void* bytes, std::size_t count);
    // Closes the file: what the system then says about the writes counts too.
    Status Close();
    // The file's length in bytes.
    std::uint64_t Size() const;
    // Hands the file over to a C stream ("rb") for buffered reading at any offset.
    Result<std::FILE*> IntoStream();

private:
#ifdef _WIN32
    File(void* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
    void* handle_ = nullptr;
#else
    File(int descriptor, std::filesystem::path path) : descriptor_(descriptor), path_(std::move(path)) {}
    int descriptor_ = -1;
#endif
    std::filesystem::path path_; // what its errors name
};

// Moves a stream from File::IntoStream to `offset` bytes from its start, past 2 GB too.
bool SeekStream(std::FILE* stream, std::uint64_t offset);

// The system said that there is no such file, or no such folder on the way to it.
bool IsMissing(const Error& error);

// Gives `from` the name `to`, replacing a file of that name in one step; an error names `to`.
Status RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file, if it can: for a half-written file that is given up.
void RemoveFile(const std::filesystem::path& path);

} // namespace rastrel
