// What both systems' file access share; the rest is in posix/ and windows/.
#include "core/platform/file_access.h"

#include <utility>

#include "core/platform/file_access_shared.h"

namespace rastrel {

Error SystemRefusal(FileAction action, const std::filesystem::path& path, SystemErrorCode code)
{
    Error error = Error::FileRefused(action, path, SystemErrorText(code));
    // Kept beside the text so that callers can test the code itself, not its wording.
    error.system = std::uint64_t(code);
    return error;
}

Error NotARegularFile(const std::filesystem::path& path, SystemErrorCode code, const char* what)
{
    Error error = Error::FileRefused(FileAction::Open, path, std::string("Is ") + what + ", not a regular file");
    error.system = std::uint64_t(code);
    return error;
}

// The members start from their defaults, so the assignment finds no open file here to replace.
File::File(File&& other) noexcept
{
    *this = std::move(other);
}

Result<std::string> File::ReadAtMost(std::size_t count)
{
    std::string text;
    char chunk[65536];
    while (text.size() < count) {
        // Asks for no more than is still allowed: with a count of 100000, first 65536 bytes, then
        // at most 34464.
        const Result<std::size_t> got = Read(chunk, std::min(sizeof chunk, count - text.size()));
        if (!got)
            return got.Failure();
        // Zero bytes mean the end of the file; without this the loop would never finish on a
        // shorter one.
        if (*got == 0)
            break;
        text.append(chunk, *got);
    }
    return text;
}

} // namespace rastrel
