#include "core/platform/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "core/platform/system_error_text.h"
#endif

namespace rastrel {

namespace {

bool SeekTo(std::FILE* file, std::uint64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

bool FileSize(std::FILE* file, std::uint64_t& size)
{
#ifdef _WIN32
    if (_fseeki64(file, 0, SEEK_END) != 0)
        return false;
    const __int64 end = _ftelli64(file);
#else
    if (fseeko(file, 0, SEEK_END) != 0)
        return false;
    const off_t end = ftello(file);
#endif
    if (end < 0)
        return false;
    size = static_cast<std::uint64_t>(end);
    return true;
}

} // namespace

MemorySource::MemorySource(std::vector<std::uint8_t> bytes) : size_(bytes.size())
{
    auto owner = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    data_ = std::shared_ptr<const std::uint8_t>(owner, owner->data());
}

std::shared_ptr<MemorySource> MemorySource::Adopt(std::uint8_t* block, std::size_t size)
{
    std::shared_ptr<const std::uint8_t> data(block, [](const std::uint8_t* p) { std::free(const_cast<std::uint8_t*>(p)); });
    return std::shared_ptr<MemorySource>(new MemorySource(std::move(data), size));
}

std::size_t MemorySource::ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const
{
    if (offset >= size_)
        return 0;
    const std::size_t available = std::size_t(std::min<std::uint64_t>(count, size_ - offset));
    std::memcpy(destination, data_.get() + offset, available);
    return available;
}

std::shared_ptr<FileSource> FileSource::Open(const std::filesystem::path& path, std::string& error)
{
#ifdef _WIN32
    // Shared for reading only, as Windows programs open what they read: a file that another
    // program is writing is refused ("being used by another process"), and nobody can change
    // a streamed picture under us. A folder is refused too ("Access is denied").
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = SystemErrorText(LastSystemError());
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0)
        CloseHandle(handle);
    std::FILE* file = descriptor >= 0 ? _fdopen(descriptor, "rb") : nullptr;
    if (!file && descriptor >= 0)
        _close(descriptor);
    std::uint64_t size = 0;
    if (file && !FileSize(file, size)) {
        std::fclose(file);
        file = nullptr;
    }
    if (!file) {
        error = std::generic_category().message(errno ? errno : EIO);
        return nullptr;
    }
    return std::shared_ptr<FileSource>(new FileSource(file, size));
#else
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = std::generic_category().message(EISDIR);
        return nullptr;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::uint64_t size = 0;
    if (file && !FileSize(file, size)) {
        // A directory opens on some systems but cannot be measured.
        const int code = errno ? errno : EISDIR;
        std::fclose(file);
        errno = code;
        file = nullptr;
    }
    if (!file) {
        error = std::generic_category().message(errno ? errno : ENOENT);
        return nullptr;
    }
    return std::shared_ptr<FileSource>(new FileSource(file, size));
#endif
}

FileSource::~FileSource()
{
    std::fclose(file_);
}

std::size_t FileSource::ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const
{
    if (offset >= size_ || !SeekTo(file_, offset))
        return 0;
    return std::fread(destination, 1, count, file_);
}

} // namespace rastrel
