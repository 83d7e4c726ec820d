// The readers whose decoders come from libspng, libjpeg-turbo and giflib.
#include "core/converting/library_readers.h"

#include "core/reading/gif_reader.h"
#include "core/reading/jpeg_reader.h"
#include "core/reading/png_reader.h"

namespace rastrel {

namespace {

// The frame count is left unnamed and unwritten, so it stays as the caller set it.
std::string Png(const std::shared_ptr<const ByteSource>& bytes, PictureSampler& sampler,
                const ReadingSettings& settings, int&)
{
    return ReadPng(*bytes, sampler, settings.maxBytes, settings.background);
}

// No background is passed on, since JPEG pixels carry no transparency to lay on one.
std::string Jpeg(const std::shared_ptr<const ByteSource>& bytes, PictureSampler& sampler,
                 const ReadingSettings& settings, int&)
{
    return ReadJpeg(*bytes, sampler, settings.maxBytes);
}

// Unlike its two neighbours it hands the frame count on, for ReadGif to fill.
std::string Gif(const std::shared_ptr<const ByteSource>& bytes, PictureSampler& sampler,
                const ReadingSettings& settings, int& frames)
{
    return ReadGif(*bytes, sampler, settings.maxBytes, settings.background, &frames);
}

std::string GifFrames(const std::shared_ptr<const ByteSource>& bytes, AnimationSink& sink,
                      const ReadingSettings& settings)
{
    return ReadGifFrames(*bytes, sink, settings.maxBytes, settings.background, settings.heldPerFrame);
}

} // namespace

// These constants give the functions above, private to this file, a name that the kinds table can
// point to.
const ReadPictureRows kPngRows = Png;
const ReadPictureRows kJpegRows = Jpeg;
const ReadPictureRows kGifRows = Gif;
const ReadPictureFrames kGifFrames = GifFrames;

} // namespace rastrel
