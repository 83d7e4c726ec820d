#include "core/platform/file_names.h"

#include <cctype>
#include <cstring>
#include <system_error>

namespace rastrel {

std::string ExtensionOf(const std::filesystem::path& path)
{
    // Whatever follows the name's last dot, so that ".bmp" is a bitmap too (the standard
    // library counts a leading dot as part of a hidden file's stem).
    const std::string name = PathText(path.filename());
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool EqualsIgnoringCase(const std::string& a, const char* lower)
{
    const std::size_t n = std::strlen(lower);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i])
            return false;
    return true;
}

std::string PathText(const std::filesystem::path& path)
{
    return path.u8string();
}

std::string FullPathText(const std::filesystem::path& path)
{
    std::error_code ec;
    // Without "." and ".." steps, as Windows gives a full path.
    const std::filesystem::path full = std::filesystem::absolute(path, ec).lexically_normal();
    return PathText(ec ? path : full);
}

} // namespace rastrel
