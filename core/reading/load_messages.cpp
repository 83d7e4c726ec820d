// TEMP: the bitmap reader's words until it gives errors of its own.
#include "core/reading/load_messages.h"

namespace rastrel {

std::string UnknownExtensionMessage(const std::string& extension)
{
    return ErrorText(Error::WithDetail(ErrorCode::UnknownExtension, extension));
}

std::string OutOfMemoryMessage()
{
    return ErrorText(Error(ErrorCode::OutOfMemory));
}

} // namespace rastrel
