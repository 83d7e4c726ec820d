// What both systems share; LastSystemError and SystemErrorText are in posix/ and windows/.
#include "core/platform/system_error_text.h"

#include <system_error>

namespace rastrel {

std::string ErrnoText(int code)
{
    return std::generic_category().message(code);
}

} // namespace rastrel
