#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "cli/new_file.h"

namespace rastrel {

std::string WriteFileAtomically(const std::string& path, const std::string& content)
{
    namespace fs = std::filesystem;
    const fs::path target = fs::u8path(path);
    std::random_device random;
    const fs::path temporary =
        target.parent_path() / fs::u8path("." + target.filename().u8string() + "." + std::to_string(random()) + ".tmp");

    errno = 0;
    std::string createError;
    std::FILE* file = CreateNewFile(temporary, createError);
    if (!file)
        return createError;
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return std::generic_category().message(writeError ? writeError : EIO);
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return ec.message();
    }
    return {};
}

} // namespace rastrel
