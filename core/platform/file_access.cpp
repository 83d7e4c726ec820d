#include "core/platform/file_access.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rastrel {

namespace {

FileError ErrorOf(SystemErrorCode code)
{
    return {code, SystemErrorText(code)};
}

// The code given for a file that is neither regular nor a folder: the pictures and arrays
// that the program reads are files that it can seek in, which a FIFO or a device is not. The
// system's text for it ("Illegal seek") would not say so; our words say what the file is.
#ifdef _WIN32
constexpr SystemErrorCode kNotAFile = ERROR_SEEK_ON_DEVICE;
#else
constexpr SystemErrorCode kNotAFile = ESPIPE;
#endif

FileError NotARegularFile(const char* what)
{
    return {kNotAFile, std::string("Is ") + what + ", not a regular file"};
}

} // namespace

FileError LastFileError()
{
    const SystemErrorCode code = LastSystemError();
#ifdef _WIN32
    return ErrorOf(code ? code : ERROR_GEN_FAILURE);
#else
    return ErrorOf(code ? code : EIO);
#endif
}

File::File(File&& other) noexcept
{
    *this = std::move(other);
}

#ifdef _WIN32

bool FileError::Missing() const
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            CloseHandle(handle_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

File::~File()
{
    if (handle_)
        CloseHandle(handle_);
}

File::operator bool() const
{
    return handle_ != nullptr;
}

namespace {

HANDLE Opened(HANDLE handle, FileError& error)
{
    if (handle != INVALID_HANDLE_VALUE)
        return handle;
    error = LastFileError();
    return nullptr;
}

} // namespace

File File::OpenToRead(const std::filesystem::path& path, FileError& error)
{
    // Shared for reading only, as Windows programs open what they read: a file that another
    // program is writing is refused ("being used by another process"), and nobody can change
    // it under us. A folder is refused too ("Access is denied").
    File file(Opened(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr),
                     error));
    if (file) {
        const DWORD type = GetFileType(file.handle_);
        if (type != FILE_TYPE_DISK) {
            error = NotARegularFile(type == FILE_TYPE_PIPE ? "a pipe" : "a device");
            return {};
        }
    }
    return file;
}

File File::OpenToWrite(const std::filesystem::path& path, FileError& error)
{
    return File(Opened(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                       error));
}

File File::CreateNew(const std::filesystem::path& path, FileError& error, int)
{
    return File(Opened(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr), error));
}

std::size_t File::Read(void* destination, std::size_t count, FileError& error)
{
    DWORD got = 0;
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(handle_, destination, asked, &got, nullptr)) {
        if (GetLastError() != ERROR_HANDLE_EOF && GetLastError() != ERROR_BROKEN_PIPE)
            error = LastFileError();
        return 0;
    }
    return got;
}

FileError File::Write(const void* bytes, std::size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        DWORD written = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        if (!WriteFile(handle_, next, asked, &written, nullptr))
            return LastFileError();
        next += written;
        count -= written;
    }
    return {};
}

FileError File::Close()
{
    const HANDLE handle = handle_;
    handle_ = nullptr;
    if (handle && !CloseHandle(handle))
        return LastFileError();
    return {};
}

std::uint64_t File::Size() const
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

std::FILE* File::IntoStream(FileError& error)
{
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle_), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        error = ErrorOf(ERROR_TOO_MANY_OPEN_FILES);
        return nullptr;
    }
    handle_ = nullptr; // the descriptor owns it now
    std::FILE* stream = _fdopen(descriptor, "rb");
    if (!stream) {
        _close(descriptor);
        error = ErrorOf(ERROR_NOT_ENOUGH_MEMORY);
    }
    return stream;
}

FileError RenameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return LastFileError();
    return {};
}

void RemoveFile(const std::filesystem::path& path)
{
    DeleteFileW(path.c_str());
}

#else

bool FileError::Missing() const
{
    return code == ENOENT;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

File::~File()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

File::operator bool() const
{
    return descriptor_ >= 0;
}

namespace {

int Opened(int descriptor, FileError& error)
{
    if (descriptor < 0)
        error = LastFileError();
    return descriptor;
}

} // namespace

File File::OpenToRead(const std::filesystem::path& path, FileError& error)
{
    // Opening a FIFO for reading waits for a writer unless told not to wait.
    File file(Opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), error));
    if (!file)
        return file;
    struct stat status {};
    if (::fstat(file.descriptor_, &status) != 0) {
        error = LastFileError();
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode)    ? ErrorOf(EISDIR)
                : S_ISFIFO(status.st_mode) ? NotARegularFile("a FIFO")
                : S_ISSOCK(status.st_mode) ? NotARegularFile("a socket")
                                           : NotARegularFile("a device");
        return {};
    }
    const int flags = ::fcntl(file.descriptor_, F_GETFL);
    if (flags >= 0)
        ::fcntl(file.descriptor_, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

File File::OpenToWrite(const std::filesystem::path& path, FileError& error)
{
    return File(Opened(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC), error));
}

File File::CreateNew(const std::filesystem::path& path, FileError& error, int mode)
{
    File file(Opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666), error));
    if (file && mode >= 0 && ::fchmod(file.descriptor_, static_cast<mode_t>(mode)) != 0) {
        error = LastFileError();
        file = File();
        RemoveFile(path);
    }
    return file;
}

std::size_t File::Read(void* destination, std::size_t count, FileError& error)
{
    for (;;) {
        const ssize_t got = ::read(descriptor_, destination, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            error = LastFileError();
            return 0;
        }
    }
}

FileError File::Write(const void* bytes, std::size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(descriptor_, next, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastFileError();
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return {};
}

FileError File::Close()
{
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0)
        return LastFileError();
    return {};
}

std::uint64_t File::Size() const
{
    struct stat status {};
    return ::fstat(descriptor_, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

std::FILE* File::IntoStream(FileError& error)
{
    std::FILE* stream = ::fdopen(descriptor_, "rb");
    if (!stream)
        error = LastFileError();
    else
        descriptor_ = -1; // the stream owns it now
    return stream;
}

FileError RenameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return LastFileError();
    return {};
}

void RemoveFile(const std::filesystem::path& path)
{
    ::unlink(path.c_str());
}

#endif

bool File::ReadUpTo(std::string& text, std::size_t limit, FileError& error)
{
    char chunk[65536];
    for (;;) {
        const std::size_t got = Read(chunk, sizeof chunk, error);
        if (error)
            return false;
        if (got == 0)
            return true;
        if (text.size() + got > limit) {
            text.append(chunk, limit - text.size());
            return false;
        }
        text.append(chunk, got);
    }
}

} // namespace rastrel
