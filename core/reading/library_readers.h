#pragma once

#include "core/reading/picture_kinds.h"

namespace rastrel {

// The readers of the kinds whose decoders are libraries: set in a build made with those
// libraries (library_readers.cpp), null in one made without (library_readers_absent.cpp).
extern const ReadPictureRows kPngRows;
extern const ReadPictureRows kJpegRows;
extern const ReadPictureRows kGifRows;
extern const ReadPictureFrames kGifFrames;

} // namespace rastrel
