// Stands in for the library readers in builds made without the picture kinds' libraries:
// those kinds are known by name and refused.
#include "core/reading/library_readers.h"

namespace rastrel {

const ReadPictureRows kPngRows = nullptr;
const ReadPictureRows kJpegRows = nullptr;
const ReadPictureRows kGifRows = nullptr;
const ReadPictureFrames kGifFrames = nullptr;

} // namespace rastrel
