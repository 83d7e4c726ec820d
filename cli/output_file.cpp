#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "cli/console.h"
#include "cli/new_file.h"
#include "cli/open_file.h"
#include "core/text/line_ends.h"

namespace rastrel {

namespace {

namespace fs = std::filesystem;

std::string Reason(int code)
{
    return std::generic_category().message(code ? code : EIO);
}

std::string CannotCreate(const std::string& path, int code)
{
    return "Cannot create file \"" + path + "\". " + Reason(code);
}

std::string CannotWrite(const std::string& path, int code)
{
    return "Cannot write file \"" + path + "\". " + Reason(code);
}

// Writes and closes; the errno of the first failure, or 0.
int WriteAndClose(std::FILE* file, const std::string& content)
{
    errno = 0;
    int error = 0;
    if (std::fwrite(content.data(), 1, content.size(), file) != content.size() || std::fflush(file) != 0)
        error = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(file) != 0 && error == 0)
        error = errno ? errno : EIO;
    return error;
}

} // namespace

std::string WriteFileAtomically(const std::string& path, const std::string& content)
{
    const fs::path target = fs::u8path(path);
    std::error_code statusError;
    const fs::file_status status = fs::status(target, statusError);
    // Renaming over /dev/stdout or a pipe would replace it with a plain file.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        errno = 0;
        std::FILE* file = OpenFile(target, "wb");
        if (!file)
            return CannotCreate(path, errno);
        const int error = WriteAndClose(file, content);
        return error ? CannotWrite(path, error) : std::string();
    }

    std::random_device random;
    const fs::path temporary =
        target.parent_path() / fs::u8path("." + target.filename().u8string() + "." + std::to_string(random()) + ".tmp");
    std::string createError;
    std::FILE* file = CreateNewFile(temporary, createError);
    if (!file)
        return "Cannot create file \"" + path + "\". " + createError;
    const int error = WriteAndClose(file, content);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return CannotWrite(path, error);
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "Cannot create file \"" + path + "\". " + ec.message();
    }
    return {};
}

std::string WriteStandardOutput(const std::string& content)
{
    UseBinaryStandardOutput();
    errno = 0;
    if (std::fwrite(content.data(), 1, content.size(), stdout) == content.size() && std::fflush(stdout) == 0)
        return {};
    return "Cannot write to standard output. " + Reason(errno);
}

std::string CompareWithFile(const std::string& path, const std::string& content, bool anyLineEnds)
{
    errno = 0;
    std::FILE* file = OpenFile(fs::u8path(path), "rb");
    if (!file) {
        if (errno == ENOENT)
            return "\"" + path + "\" is missing: run without --check to write it";
        return "Cannot open file \"" + path + "\". " + Reason(errno);
    }
    // Reads one byte past the longest file that can match (every LF of the text a CR LF), so
    // that a longer file shows up as different.
    std::string held(content.size() + (anyLineEnds ? content.size() : 0) + 1, '\0');
    const std::size_t read = std::fread(held.data(), 1, held.size(), file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
        return "Cannot read file \"" + path + "\". " + Reason(error);
    held.resize(read);
    if (anyLineEnds ? !SameTextAnyLineEnds(held, content) : held != content)
        return "\"" + path + "\" is out of date: run without --check to regenerate it";
    return {};
}

} // namespace rastrel
