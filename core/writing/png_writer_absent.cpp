// Stands in for the PNG writer in builds made without the picture kinds' libraries.
#include "core/writing/png_writer.h"

namespace rastrel {

bool CanEncodePng()
{
    return false;
}

PngEncoding EncodePng(const Frame&)
{
    PngEncoding result;
    result.error = "PNG output is not part of this build of Rastrel";
    return result;
}

} // namespace rastrel
