#pragma once

// What the POSIX and the Windows halves of file_access share; for them only.
#include "core/platform/file_access.h"

namespace rastrel {

// The error of a system code, with the system's reason.
Error SystemRefusal(FileAction action, const std::filesystem::path& path, SystemErrorCode code);

// The error given for a file that is neither regular nor a folder: the pictures and arrays that
// the program reads are files that it can seek in, which a FIFO or a device is not. The system's
// text for `code` (ESPIPE or ERROR_SEEK_ON_DEVICE, "Illegal seek") would not say so; our words
// ("Is a FIFO, not a regular file") say what the file is.
Error NotARegularFile(const std::filesystem::path& path, SystemErrorCode code, const char* what);

// What the last failed call on this thread left.
Error LastFileError(FileAction action, const std::filesystem::path& path);

} // namespace rastrel
