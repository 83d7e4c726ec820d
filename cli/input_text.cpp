#include "cli/input_text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/console.h"
#include "cli/open_file.h"
#include "core/platform/file_names.h"
#include "core/reading/load_messages.h"

namespace rastrel {

namespace {
// An array's source is a few kilobytes; a limit keeps a wrong file (a disk image, a device)
// from filling memory.
constexpr std::size_t kMaxInputBytes = 64u << 20;
} // namespace

InputText ReadInputText(const std::string& path)
{
    InputText result;
    const bool standardInput = path == "-";
    const std::filesystem::path file = std::filesystem::u8path(path);
    if (standardInput)
        UseBinaryStandardInput();
    errno = 0;
    std::FILE* stream = standardInput ? stdin : OpenFile(file, "rb");
    if (!stream) {
        result.error = CannotOpenMessage(FullPathText(file), std::generic_category().message(errno ? errno : EIO));
        return result;
    }
    char chunk[65536];
    std::size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        if (result.text.size() + read > kMaxInputBytes) {
            result.error = "The array text is larger than " + std::to_string(kMaxInputBytes >> 20) + " MB";
            break;
        }
        result.text.append(chunk, read);
    }
    if (result.error.empty() && std::ferror(stream))
        result.error = "Cannot read " + (standardInput ? std::string("standard input") : "file \"" + path + "\"") +
                       ". " + std::generic_category().message(errno ? errno : EIO);
    if (!standardInput)
        std::fclose(stream);
    if (!result.error.empty())
        result.text.clear();
    return result;
}

} // namespace rastrel
