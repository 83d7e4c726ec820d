// The readers whose decoders come from libspng, libjpeg-turbo and giflib.
#include "core/reading/library_readers.h"

#include "core/reading/gif_reader.h"
#include "core/reading/jpeg_reader.h"
#include "core/reading/png_reader.h"

namespace rastrel {

namespace {

// StillPicture turns the Status of a one-picture reader into the Result<int> that the shared
// signature returns.
Result<int> Png(const std::shared_ptr<const ByteSource>& bytes, RowSink& sink, const ReadingSettings& settings)
{
    return StillPicture(ReadPng(*bytes, sink, settings.maxBytes, settings.background));
}

Result<int> Jpeg(const std::shared_ptr<const ByteSource>& bytes, RowSink& sink, const ReadingSettings& settings)
{
    return StillPicture(ReadJpeg(*bytes, sink, settings.maxBytes));
}

Result<int> Gif(const std::shared_ptr<const ByteSource>& bytes, RowSink& sink, const ReadingSettings& settings)
{
    int frames = 1;
    // ReadGif is handed the counter by pointer; its value is returned only after a successful
    // read, and a failure passes on the reader's own error instead.
    if (const Status read = ReadGif(*bytes, sink, settings.maxBytes, settings.background, &frames); !read)
        return read.Failure();
    return frames;
}

Status GifFrames(const std::shared_ptr<const ByteSource>& bytes, AnimationSink& sink, const ReadingSettings& settings)
{
    return ReadGifFrames(*bytes, sink, settings.maxBytes, settings.background, settings.heldPerFrame);
}

} // namespace

// A const at namespace scope is local to its file unless already declared extern, so the header
// with the extern declarations must stay included here for other files to link to these.
const ReadPictureRows kPngRows = Png;
const ReadPictureRows kJpegRows = Jpeg;
const ReadPictureRows kGifRows = Gif;
const ReadPictureFrames kGifFrames = GifFrames;

} // namespace rastrel
