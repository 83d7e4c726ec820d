#include "core/platform/file_names.h"

#include <cctype>
#include <cstring>
#include <system_error>

namespace rastrel {

namespace {

// Where the extension's dot lies in the name: the last dot, so that ".bmp" is a bitmap too (the
// standard library counts a leading dot as part of a hidden file's stem).
std::size_t ExtensionDot(const std::string& name)
{
    return name.rfind('.');
}

} // namespace

std::string ExtensionOf(const std::filesystem::path& path)
{
    const std::string name = PathText(path.filename());
    const std::size_t dot = ExtensionDot(name);
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string StemOf(const std::filesystem::path& path)
{
    const std::string name = PathText(path.filename());
    return name.substr(0, ExtensionDot(name));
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

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsNameCharacter(char c)
{
    return IsAsciiLetterOrDigit(c) || c == '_';
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        c = UpperAscii(c);
    return text;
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
