/*
 * Turns file paths into UTF-8 text for messages and compares names without regard to case.
 */
#include "core/file_names.h"

#include <cctype>
#include <cstring>
#include <system_error>

namespace rastrel {

std::string ExtensionOf(const std::filesystem::path& path)
{
    std::string extension = PathText(path.extension());
    // "a.BMP" gives "BMP" with its case kept; a name without an extension gives an empty text.
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    return extension;
}

bool EqualsIgnoringCase(const std::string& a, const char* lower)
{
    const std::size_t n = std::strlen(lower);
    if (a.size() != n)
        return false;
    // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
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
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return PathText(ec ? path : full);
}

} // namespace rastrel
