// File access through POSIX descriptors.
#include "core/platform/file_access.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/file_access_shared.h"

namespace rastrel {

namespace {

// The code of NotARegularFile's errors.
constexpr SystemErrorCode kNotAFile = ESPIPE;

} // namespace

FileError LastFileError()
{
    const SystemErrorCode code = LastSystemError();
    return FileErrorOf(code ? code : EIO);
}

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
        error = S_ISDIR(status.st_mode)    ? FileErrorOf(EISDIR)
                : S_ISFIFO(status.st_mode) ? NotARegularFile(kNotAFile, "a FIFO")
                : S_ISSOCK(status.st_mode) ? NotARegularFile(kNotAFile, "a socket")
                                           : NotARegularFile(kNotAFile, "a device");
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

bool SeekStream(std::FILE* stream, std::uint64_t offset)
{
    return fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0;
}

} // namespace rastrel
