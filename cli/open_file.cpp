/*
 * Opens a file through the C library, with a wide path and mode on Windows and narrow ones
 * elsewhere.
 */
#include "cli/open_file.h"

#include <string>

namespace rastrel {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
#ifdef _WIN32
    const std::string narrow(mode);
    const std::wstring wide(narrow.begin(), narrow.end()); // modes are ASCII
    return _wfopen(path.c_str(), wide.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

} // namespace rastrel
