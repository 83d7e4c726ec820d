#include "core/platform/file_replace.h"

#include <random>
#include <system_error>

#include "core/platform/file_access.h"
#include "core/platform/pending_files.h"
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
Status WriteAndClose(File& file, const std::string& content)
{
    const Status written = file.Write(content.data(), content.size());
    const Status closed = file.Close();
    return written ? closed : written;
}

// A failure on the way to `path` (on its temporary file, or in a step named otherwise) is
// told as what was being done to `path`.
Error Naming(FileAction action, const fs::path& path, const Error& failure)
{
    return Error::FileRefused(action, path, failure.detail);
}

// One file on its way: its content in a temporary file beside it, or for a device, the device
// opened. Removes the temporary file unless it was put in place.
class Replacement {
public:
    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement()
    {
        if (!temporary_.empty()) {
            RemoveFile(temporary_);
            DropPendingFile(temporary_);
        }
    }

    // Writes `content` where it cannot yet be seen.
    Status Prepare(const fs::path& path, const std::string& content)
    {
        path_ = path;
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        // A loop of links, or a folder on the way that cannot be searched: what opening the
        // path would say, rather than replacing the link with a file.
        if (ec && status.type() != fs::file_type::not_found)
            return Error::FileRefused(FileAction::Create, path, ReasonOf(ec));
        // Renaming over /dev/stdout or a pipe would replace it with a plain file: it is
        // written directly when the others are put in place.
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            Result<File> device = File::OpenToWrite(path);
            if (!device)
                return Naming(FileAction::Create, path, device.Failure());
            device_ = std::move(*device);
            content_ = &content;
            return {};
        }
        target_ = FollowLinks(path);
        const int mode = fs::exists(status) ? static_cast<int>(status.permissions() & fs::perms::mask) : -1;
        const fs::path temporary = TemporaryBeside(target_);
        AddPendingFile(temporary);
        Result<File> file = File::CreateNew(temporary, mode);
        if (!file) {
            DropPendingFile(temporary);
            return Naming(FileAction::Create, path, file.Failure());
        }
        temporary_ = temporary;
        if (const Status written = WriteAndClose(*file, content); !written)
            return Naming(FileAction::Write, path, written.Failure());
        return {};
    }

    // Puts the content in place: one rename, or the device's write.
    Status Commit()
    {
        if (device_) {
            if (const Status written = WriteAndClose(device_, *content_); !written)
                return Naming(FileAction::Write, path_, written.Failure());
            return {};
        }
        if (const Status renamed = RenameFile(temporary_, target_); !renamed)
            return Naming(FileAction::Create, path_, renamed.Failure());
        DropPendingFile(temporary_);
        temporary_.clear();
        return {};
    }

private:
    fs::path path_;
    fs::path target_;
    fs::path temporary_;
    File device_;
    const std::string* content_ = nullptr;
};

} // namespace

Status ReplaceFileContent(const fs::path& path, const std::string& content)
{
    Replacement replacement;
    const Status prepared = replacement.Prepare(path, content);
    return prepared ? replacement.Commit() : prepared;
}

Status ReplaceFilesContent(const std::vector<std::pair<fs::path, std::string>>& files)
{
    std::vector<Replacement> replacements(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (Status prepared = replacements[i].Prepare(files[i].first, files[i].second); !prepared)
            return prepared; // the files written so far are removed, none replaced
    for (Replacement& replacement : replacements)
        if (Status committed = replacement.Commit(); !committed)
            return committed;
    return {};
}

} // namespace rastrel
