// What both systems' file access share; the rest is in posix/ and windows/.
#include "core/platform/file_access.h"

#include <utility>

#include "core/platform/file_access_shared.h"

namespace rastrel {

FileError FileErrorOf(SystemErrorCode code)
{
    return {code, SystemErrorText(code)};
}

FileError NotARegularFile(SystemErrorCode code, const char* what)
{
    return {code, std::string("Is ") + what + ", not a regular file"};
}

File::File(File&& other) noexcept
{
    *this = std::move(other);
}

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
