#pragma once

#include <string>

namespace rastrel {

// The platform's error codes: GetLastError()'s on Windows, errno's elsewhere.
#ifdef _WIN32
using SystemErrorCode = unsigned long;
#else
using SystemErrorCode = int;
#endif

// The code that the last failed system call on this thread left.
SystemErrorCode LastSystemError();

// The system's own reason for `code`, in UTF-8, as the platform's programs show it: Windows's
// message text in the user's language, the C library's text elsewhere. Without the line break
// and the full stop that Windows ends its texts with, so that the texts of both platforms end
// alike and WithFullStop() finishes the message for display.
std::string SystemErrorText(SystemErrorCode code);

// The C library's words for an errno value, on every platform: what its streams (standard
// input and output) and its allocations report.
std::string ErrnoText(int code);

} // namespace rastrel
