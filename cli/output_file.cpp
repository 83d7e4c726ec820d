#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "cli/console.h"
#include "core/platform/file_access.h"
#include "core/platform/system_error_text.h"
#include "core/text/line_ends.h"

namespace rastrel {

Status WriteStandardOutput(const std::string& content)
{
    UseBinaryStandardOutput();
    errno = 0;
    if (std::fwrite(content.data(), 1, content.size(), stdout) == content.size() && std::fflush(stdout) == 0)
        return {};
    return Error::StreamRefused(FileAction::Write, ErrnoText(errno ? errno : EIO));
}

Status CompareWithFile(const std::string& path, const std::string& content, bool anyLineEnds)
{
    const std::filesystem::path file = std::filesystem::u8path(path);
    Result<File> held = File::OpenToRead(file);
    if (!held) {
        if (IsMissing(held.Failure()))
            return Error::WithDetail(ErrorCode::OutputMissing, path);
        return held.Failure();
    }
    // Reads one byte past the longest file that can match (every LF of the text a CR LF), so
    // that a longer file shows up as different.
    const Result<std::string> text = held->ReadAtMost(content.size() + (anyLineEnds ? content.size() : 0) + 1);
    if (!text)
        return text.Failure();
    if (anyLineEnds ? !SameTextAnyLineEnds(*text, content) : *text != content)
        return Error::WithDetail(ErrorCode::OutputOutOfDate, path);
    return {};
}

} // namespace rastrel
