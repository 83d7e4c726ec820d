#include "cli/input_text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "cli/console.h"
#include "core/platform/file_access.h"
#include "core/platform/file_messages.h"
#include "core/platform/system_error_text.h"

namespace rastrel {

namespace {

// An array's source is a few kilobytes; a limit keeps a wrong file (a disk image, a device)
// from filling memory.
constexpr std::size_t kMaxInputBytes = 64u << 20;

std::string TooLarge()
{
    return "The array text is larger than " + std::to_string(kMaxInputBytes >> 20) + " MB";
}

InputText ReadStandardInput()
{
    UseBinaryStandardInput();
    InputText result;
    char chunk[65536];
    std::size_t read = 0;
    errno = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        if (result.text.size() + read > kMaxInputBytes) {
            result.error = TooLarge();
            break;
        }
        result.text.append(chunk, read);
    }
    if (result.error.empty() && std::ferror(stdin))
        result.error = StandardStreamMessage(FileAction::Read, ErrnoText(errno ? errno : EIO));
    if (!result.error.empty())
        result.text.clear();
    return result;
}

} // namespace

InputText ReadInputText(const std::string& path)
{
    if (path == "-")
        return ReadStandardInput();
    InputText result;
    const std::filesystem::path file = std::filesystem::u8path(path);
    FileError error;
    File input = File::OpenToRead(file, error);
    if (!input)
        result.error = FileMessage(FileAction::Open, file, error.reason);
    else if (!input.ReadUpTo(result.text, kMaxInputBytes, error))
        result.error = error ? FileMessage(FileAction::Read, file, error.reason) : TooLarge();
    if (!result.error.empty())
        result.text.clear();
    return result;
}

} // namespace rastrel
