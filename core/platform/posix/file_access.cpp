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

// Call this straight after the call that failed, since a later one may overwrite errno. A code of
// 0 becomes EIO, so the error never carries the number that means success.
Error LastFileError(FileAction action, const std::filesystem::path& path)
{
    const SystemErrorCode code = LastSystemError();
    return SystemRefusal(action, path, code ? code : EIO);
}

// A missing folder along the path gives ENOENT too. The kind is tested first, so that the number
// in another kind of error is not taken for an errno value.
bool IsMissing(const Error& error)
{
    return error.code == ErrorCode::File && error.system == ENOENT;
}

File& File::operator=(File&& other) noexcept
{
    // Without this test, assigning a file to itself would close the descriptor it is meant to
    // keep.
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = other.descriptor_;
        // Leaves `other` empty, so that its destructor does not close the descriptor that moved
        // here.
        other.descriptor_ = -1;
        path_ = std::move(other.path_);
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

Result<File> File::OpenToRead(const std::filesystem::path& path)
{
    // Opening a FIFO for reading waits for a writer unless told not to wait.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return LastFileError(FileAction::Open, path);
    // From here the File owns the descriptor, so every early return below closes it.
    File file(descriptor, path);
    struct stat status {};
    if (::fstat(file.descriptor_, &status) != 0)
        return LastFileError(FileAction::Open, path);
    // The test is made on the open descriptor, so it speaks of the very file that will be read. A
    // folder opens for reading without an error and is refused only here.
    if (!S_ISREG(status.st_mode)) {
        return S_ISDIR(status.st_mode)    ? SystemRefusal(FileAction::Open, path, EISDIR)
               : S_ISFIFO(status.st_mode) ? NotARegularFile(path, kNotAFile, "a FIFO")
               : S_ISSOCK(status.st_mode) ? NotARegularFile(path, kNotAFile, "a socket")
                                          : NotARegularFile(path, kNotAFile, "a device");
    }
    // The flag was needed only for opening; a regular file goes back to ordinary blocking reads.
    const int flags = ::fcntl(file.descriptor_, F_GETFL);
    if (flags >= 0)
        ::fcntl(file.descriptor_, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

// The file must exist and is not emptied: writing starts at its first byte, and old bytes past the
// last one written stay.
Result<File> File::OpenToWrite(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return LastFileError(FileAction::Open, path);
    return File(descriptor, path);
}

Result<File> File::CreateNew(const std::filesystem::path& path, int mode)
{
    // O_EXCL makes an existing name an error, so no file is overwritten. The umask cuts 0666 down,
    // but not the fchmod() below, which sets `mode` exactly; a negative `mode` keeps what the
    // umask left.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return LastFileError(FileAction::Create, path);
    File file(descriptor, path);
    if (mode >= 0 && ::fchmod(file.descriptor_, static_cast<mode_t>(mode)) != 0) {
        // Taken before the clean-up, whose close and unlink could change errno.
        const Error error = LastFileError(FileAction::Create, path);
        file = File();
        RemoveFile(path);
        return error;
    }
    return file;
}

// May return fewer bytes than asked for; 0 means the end of the file when `count` is not 0. A read
// that a signal interrupts is tried again.
Result<std::size_t> File::Read(void* destination, std::size_t count)
{
    for (;;) {
        const ssize_t got = ::read(descriptor_, destination, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return LastFileError(FileAction::Read, path_);
    }
}

Status File::Write(const void* bytes, std::size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    // write() may take only part: if it takes 4 of 10 bytes, the next turn offers the other 6.
    while (count > 0) {
        const ssize_t written = ::write(descriptor_, next, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastFileError(FileAction::Write, path_);
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return {};
}

// Reports a failure that the destructor would ignore, as some file systems report a failed write
// only on closing. The member is cleared first, so the descriptor is never closed twice, and a
// second Close() succeeds without doing anything.
Status File::Close()
{
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0)
        return LastFileError(FileAction::Write, path_);
    return {};
}

// A failed query also gives 0, so 0 alone does not prove that the file is empty.
std::uint64_t File::Size() const
{
    struct stat status {};
    return ::fstat(descriptor_, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

Result<std::FILE*> File::IntoStream()
{
    // If this fails, the File still owns the descriptor and closes it later.
    std::FILE* stream = ::fdopen(descriptor_, "rb");
    if (!stream)
        return LastFileError(FileAction::Open, path_);
    descriptor_ = -1; // the stream owns it now
    return stream;
}

// An existing `to` is replaced in one step. Both paths must be on the same file system; the error
// names `to`.
Status RenameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return LastFileError(FileAction::Create, to);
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
