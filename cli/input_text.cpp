/*
 * Loads a whole text into memory, from standard input or a named file, under one limit of 64 MiB
 * that refuses a longer text instead of cutting it.
 */
#include "cli/input_text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "cli/console.h"
#include "core/platform/file_access.h"
#include "core/platform/system_error_text.h"

namespace rastrel {

namespace {

// An array's source is a few kilobytes; a limit keeps a wrong file (a disk image, a device)
// from filling memory.
constexpr std::size_t kMaxInputBytes = 64u << 20;

// The count is in MiB: 64u << 20 shifted back gives 64.
Error TooLarge()
{
    Error error(ErrorCode::TextTooLarge);
    error.count = kMaxInputBytes >> 20;
    return error;
}

Result<std::string> ReadStandardInput()
{
    UseBinaryStandardInput();
    std::string text;
    char chunk[65536];
    std::size_t read = 0;
    errno = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        // Tested before appending, so the text never grows past the limit.
        if (text.size() + read > kMaxInputBytes)
            return TooLarge();
        text.append(chunk, read);
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart.
    if (std::ferror(stdin))
        return Error::StreamRefused(FileAction::Read, ErrnoText(errno ? errno : EIO));
    return text;
}

} // namespace

Result<std::string> ReadInputText(const std::string& path)
{
    if (path == "-")
        return ReadStandardInput();
    const std::filesystem::path file = std::filesystem::u8path(path);
    Result<File> input = File::OpenToRead(file);
    if (!input)
        return input.Failure();
    // The extra byte tells a longer file from one of exactly the limit, which passes.
    Result<std::string> text = input->ReadAtMost(kMaxInputBytes + 1);
    if (text && text->size() > kMaxInputBytes)
        return TooLarge();
    return text;
}

} // namespace rastrel
