/*
 * Takes the error code from errno and its wording from ErrnoText().
 */
#include "core/platform/system_error_text.h"

#include <cerrno>

namespace rastrel {

SystemErrorCode LastSystemError()
{
    return errno;
}

std::string SystemErrorText(SystemErrorCode code)
{
    return ErrnoText(code);
}

} // namespace rastrel
