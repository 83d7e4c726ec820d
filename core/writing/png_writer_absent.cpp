// Stands in for the PNG writer in builds made without the picture kinds' libraries.
#include "core/writing/png_writer.h"

namespace rastrel {

bool CanEncodePng()
{
    return false;
}

Result<std::string> EncodePng(const Frame&)
{
    return Error(ErrorCode::PngNotInBuild);
}

} // namespace rastrel
