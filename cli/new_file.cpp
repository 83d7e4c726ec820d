#include "cli/new_file.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "core/platform/system_error_text.h"
#endif

namespace rastrel {

#ifdef _WIN32

// The wide name carries any script; CreateFileW also gives Windows's own reason on failure,
// and the C library's "x" mode, which refuses an existing file, is missing from msvcrt.
std::FILE* CreateNewFile(const std::filesystem::path& path, std::string& error)
{
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = SystemErrorText(LastSystemError());
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE* file = descriptor >= 0 ? _fdopen(descriptor, "wb") : nullptr;
    if (!file) {
        error = std::generic_category().message(errno ? errno : EIO);
        if (descriptor >= 0)
            _close(descriptor);
        else
            CloseHandle(handle);
        DeleteFileW(path.c_str());
    }
    return file;
}

#else

std::FILE* CreateNewFile(const std::filesystem::path& path, std::string& error)
{
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        error = std::generic_category().message(errno ? errno : EIO);
    return file;
}

#endif

} // namespace rastrel
