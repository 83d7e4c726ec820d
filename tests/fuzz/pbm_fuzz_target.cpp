// The PBM reader's fuzz target, through the converter's own entry point. Build with the
// asan preset for libFuzzer; pbm_replay runs the same target over files.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPictureConversion(data, size, rastrel::PictureKind::Pbm);
}
