#include "core/platform/file_replace.h"

#include <random>
#include <system_error>

#include "core/platform/file_access.h"
#include "core/platform/file_messages.h"
#include "core/platform/system_error_text.h"

namespace rastrel {

namespace {

namespace fs = std::filesystem;

// Where a symbolic link finally leads: the file to replace, so that the link itself stays.
// A loop of links ends where the system would refuse it.
fs::path FollowLinks(fs::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            break;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A name beside `target` that no other file has: the dot hides it, the number keeps two runs
// apart.
fs::path TemporaryBeside(const fs::path& target)
{
    std::random_device random;
    return target.parent_path() /
           fs::u8path("." + target.filename().u8string() + "." + std::to_string(random()) + ".tmp");
}

std::string ReasonOf(const std::error_code& ec)
{
    if (ec.category() == std::generic_category())
        return ErrnoText(ec.value());
    return SystemErrorText(SystemErrorCode(ec.value()));
}

// Writes and closes; the first failure, if any.
FileError WriteAndClose(File& file, const std::string& content)
{
    FileError error = file.Write(content.data(), content.size());
    FileError closed = file.Close();
    return error ? error : closed;
}

} // namespace

std::string ReplaceFileContent(const fs::path& path, const std::string& content)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A loop of links, or a folder on the way that cannot be searched: what opening the path
    // would say, rather than replacing the link with a file.
    if (ec && status.type() != fs::file_type::not_found)
        return FileMessage(FileAction::Create, path, ReasonOf(ec));
    FileError error;
    // Renaming over /dev/stdout or a pipe would replace it with a plain file.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        File device = File::OpenToWrite(path, error);
        if (!device)
            return FileMessage(FileAction::Create, path, error.reason);
        error = WriteAndClose(device, content);
        return error ? FileMessage(FileAction::Write, path, error.reason) : std::string();
    }

    const fs::path target = FollowLinks(path);
    const int mode = fs::exists(status) ? static_cast<int>(status.permissions() & fs::perms::mask) : -1;
    const fs::path temporary = TemporaryBeside(target);
    File file = File::CreateNew(temporary, error, mode);
    if (!file)
        return FileMessage(FileAction::Create, path, error.reason);
    error = WriteAndClose(file, content);
    if (error) {
        RemoveFile(temporary);
        return FileMessage(FileAction::Write, path, error.reason);
    }
    error = RenameFile(temporary, target);
    if (error) {
        RemoveFile(temporary);
        return FileMessage(FileAction::Create, path, error.reason);
    }
    return {};
}

} // namespace rastrel
