// File access through the Windows API, by wide names.
#include "core/platform/file_access.h"

#include <algorithm>
#include <cstdint>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "core/platform/file_access_shared.h"

namespace rastrel {

namespace {

// The code of NotARegularFile's errors.
constexpr SystemErrorCode kNotAFile = ERROR_SEEK_ON_DEVICE;

} // namespace

// Call this straight after the call that failed, before another can replace the thread's last
// error. A code of 0 becomes ERROR_GEN_FAILURE, so the error never reads as success.
Error LastFileError(FileAction action, const std::filesystem::path& path)
{
    const SystemErrorCode code = LastSystemError();
    return SystemRefusal(action, path, code ? code : ERROR_GEN_FAILURE);
}

// Windows tells a missing file from a missing folder along the path; both count as missing here.
bool IsMissing(const Error& error)
{
    return error.code == ErrorCode::File &&
           (error.system == ERROR_FILE_NOT_FOUND || error.system == ERROR_PATH_NOT_FOUND);
}

File& File::operator=(File&& other) noexcept
{
    // Self-assignment would otherwise close the handle being kept.
    if (this != &other) {
        if (handle_)
            CloseHandle(handle_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
        path_ = std::move(other.path_);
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

Result<File> File::OpenToRead(const std::filesystem::path& path)
{
    // Shared for reading only, as Windows programs open what they read: a file that another
    // program is writing is refused ("being used by another process"), and nobody can change
    // it under us. A folder is refused too ("Access is denied").
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null. It must be caught before a
    // File is made, because a File takes any handle but null for an open one.
    if (handle == INVALID_HANDLE_VALUE)
        return LastFileError(FileAction::Open, path);
    File file(handle, path);
    // The File already owns the handle, so refusing it here closes it.
    const DWORD type = GetFileType(file.handle_);
    if (type != FILE_TYPE_DISK)
        return NotARegularFile(path, kNotAFile, type == FILE_TYPE_PIPE ? "a pipe" : "a device");
    return file;
}

// The file must exist and keeps its length: bytes are overwritten from the start, and those past
// the last one written stay. Others may have it open for reading or writing meanwhile.
Result<File> File::OpenToWrite(const std::filesystem::path& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastFileError(FileAction::Open, path);
    return File(handle, path);
}

// CREATE_NEW refuses an existing name. Nothing is shared, so the file must be closed before it can
// be renamed, removed or opened again. The mode is ignored.
Result<File> File::CreateNew(const std::filesystem::path& path, int)
{
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastFileError(FileAction::Create, path);
    return File(handle, path);
}

Result<std::size_t> File::Read(void* destination, std::size_t count)
{
    DWORD got = 0;
    // ReadFile counts in 32 bits. Without the limit a request of exactly 4 GiB would be cast to 0
    // and look like the end of the file; with it, 1 GiB is asked for and the caller reads on.
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(handle_, destination, asked, &got, nullptr)) {
        // A pipe whose writer has closed it ends with an error on Windows; it is returned as 0
        // bytes, like the end of a file.
        if (GetLastError() != ERROR_HANDLE_EOF && GetLastError() != ERROR_BROKEN_PIPE)
            return LastFileError(FileAction::Read, path_);
        return std::size_t(0);
    }
    return std::size_t(got);
}

Status File::Write(const void* bytes, std::size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    // Goes on until all is written, at most 1 GiB a call: 3 GiB takes at least three turns.
    while (count > 0) {
        DWORD written = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        if (!WriteFile(handle_, next, asked, &written, nullptr))
            return LastFileError(FileAction::Write, path_);
        next += written;
        count -= written;
    }
    return {};
}

// The handle is forgotten before it is closed, so the destructor cannot close it again even when
// closing fails. With no handle this succeeds.
Status File::Close()
{
    const HANDLE handle = handle_;
    handle_ = nullptr;
    if (handle && !CloseHandle(handle))
        return LastFileError(FileAction::Write, path_);
    return {};
}

// Gives 0 when the size cannot be had, as for an empty file.
std::uint64_t File::Size() const
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

// Ownership passes from the File to a C descriptor and then to the stream, so that one owner at a
// time closes the handle.
Result<std::FILE*> File::IntoStream()
{
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle_), _O_RDONLY | _O_BINARY);
    // The C runtime reports this failure through errno, not GetLastError(), so a fixed code is
    // given. The File still owns the handle.
    if (descriptor < 0)
        return SystemRefusal(FileAction::Open, path_, ERROR_TOO_MANY_OPEN_FILES);
    handle_ = nullptr; // the descriptor owns it now
    std::FILE* stream = _fdopen(descriptor, "rb");
    if (!stream) {
        // Closing the descriptor closes the handle beneath it, which the File has already let go.
        _close(descriptor);
        return SystemRefusal(FileAction::Open, path_, ERROR_NOT_ENOUGH_MEMORY);
    }
    return stream;
}

// Replaces an existing `to`. Without the flag that allows copying, a move to another volume fails.
Status RenameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return LastFileError(FileAction::Create, to);
    return {};
}

void RemoveFile(const std::filesystem::path& path)
{
    DeleteFileW(path.c_str());
}

bool SeekStream(std::FILE* stream, std::uint64_t offset)
{
    return _fseeki64(stream, static_cast<__int64>(offset), SEEK_SET) == 0;
}

} // namespace rastrel
