#pragma once

// What the POSIX and the Windows halves of file_access share; for them only.
#include "core/platform/file_access.h"

namespace rastrel {

// The error of a system code, with the system's reason.
FileError FileErrorOf(SystemErrorCode code);

// The error given for a file that is neither regular nor a folder: the pictures and arrays that
// the program reads are files that it can seek in, which a FIFO or a device is not. The system's
// text for `code` (ESPIPE or ERROR_SEEK_ON_DEVICE, "Illegal seek") would not say so; our words
// ("Is a FIFO, not a regular file") say what the file is.
FileError NotARegularFile(SystemErrorCode code, const char* what);

} // namespace rastrel
