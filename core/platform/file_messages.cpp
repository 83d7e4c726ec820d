/*
 * Words a refused file or standard stream from an action and a ready reason, without needing an
 * Error. The reason is appended as it stands, so its punctuation ends the message.
 */
#include "core/platform/file_messages.h"

#include "core/platform/file_names.h"

namespace rastrel {

namespace {

const char* Verb(FileAction action)
{
    switch (action) {
    case FileAction::Open:
        return "open";
    case FileAction::Create:
        return "create";
    case FileAction::Read:
        return "read";
    case FileAction::Write:
        break;
    }
    return "write";
}

} // namespace

std::string FileMessage(FileAction action, const std::filesystem::path& path, const std::string& reason)
{
    return std::string("Cannot ") + Verb(action) + " file \"" + FullPathText(path) + "\". " + reason;
}

std::string StandardStreamMessage(FileAction action, const std::string& reason)
{
    // A stream has no name to show, so the four actions fall into two directions: Open and Read
    // mean input, Create and Write output.
    const bool reading = action == FileAction::Open || action == FileAction::Read;
    return std::string("Cannot ") + (reading ? "read standard input. " : "write to standard output. ") + reason;
}

} // namespace rastrel
