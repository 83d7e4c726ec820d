#include "core/converting/frame_conversion.h"

#include <vector>

#include "core/reading/bmp_reader.h"
#include "core/platform/file_messages.h"
#include "core/platform/file_names.h"
#include "core/reading/load_messages.h"
#include "core/converting/picture_sampler.h"
#if RASTREL_PICTURE_KINDS
#include "core/reading/gif_reader.h"
#include "core/reading/jpeg_reader.h"
#include "core/reading/png_reader.h"
#endif

namespace rastrel {

namespace {

FrameConversion Failed(std::string message)
{
    FrameConversion result;
    result.error = std::move(message);
    return result;
}

FrameConversion Converted(Frame frame)
{
    FrameConversion result;
    result.frame = std::move(frame);
    return result;
}

Frame EmptyFrame(const ConversionSettings& settings)
{
    return Frame(settings.width, settings.height);
}

FrameConversion Dithered(const PictureSampler& sampler, const ConversionSettings& settings)
{
    std::vector<double> levels(std::size_t(settings.width) * std::size_t(settings.height));
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x)
            levels[std::size_t(y) * std::size_t(settings.width) + std::size_t(x)] =
                BrightnessLevel(sampler.BrightnessAt(x, y), settings.threshold);
    const std::vector<std::uint8_t> set = DitherLevels(std::move(levels), settings.width, settings.height, settings.dither);
    Frame frame = EmptyFrame(settings);
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x) {
            const bool dark = set[std::size_t(y) * std::size_t(settings.width) + std::size_t(x)] != 0;
            frame.WritePixel(x, y, dark != settings.invert ? 1 : 0);
        }
    return Converted(std::move(frame));
}

FrameConversion ConvertBitmap(const PictureLoad& load, const ConversionSettings& settings)
{
    if (!load)
        return Failed(load.error);
    const Picture& picture = *load.picture;
    if (settings.dither == Dither::None) {
        // What ConvertPicture and ApplyPicture make in the window, with a work raster of the
        // frame's size: the converter's frames may be larger than the window's.
        Raster scaled(settings.width, settings.height);
        StretchPicture(picture, settings.width, settings.height, scaled);
        Frame frame = EmptyFrame(settings);
        for (int y = 0; y < settings.height; ++y)
            for (int x = 0; x < settings.width; ++x)
                frame.WritePixel(x, y, IsBright(scaled.At(x, y), settings.threshold) != settings.invert ? 0 : 1);
        return Converted(std::move(frame));
    }
    // Dithering averages over every source pixel: the rows go through the sampler.
    PictureSampler sampler(settings.width, settings.height, PictureSampler::Collect::Brightness);
    sampler.Begin(picture.Width(), picture.Height(), std::nullopt);
    std::vector<Colour> colours(std::size_t(picture.Width()));
    for (int y = 0; y < picture.Height(); ++y) {
        if (!sampler.WantsRow(y))
            continue;
        const std::uint8_t* raw = picture.RawRow(y);
        for (int x = 0; x < picture.Width(); ++x)
            colours[std::size_t(x)] = picture.ColourAt(raw, x);
        sampler.TakeRow(y, colours.data(), 0, 1);
    }
    return Dithered(sampler, settings);
}

#if RASTREL_PICTURE_KINDS
// The plain cut, as ConvertPicture and ApplyPicture make it for a bitmap.
FrameConversion Thresholded(const PictureSampler& sampler, const ConversionSettings& settings)
{
    Frame frame = EmptyFrame(settings);
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x) {
            const bool white = IsBright(sampler.ColourAt(x, y), settings.threshold) != settings.invert;
            frame.WritePixel(x, y, white ? 0 : 1);
        }
    return Converted(std::move(frame));
}

FrameConversion FromSampler(const PictureSampler& sampler, const ConversionSettings& settings)
{
    return settings.dither == Dither::None ? Thresholded(sampler, settings) : Dithered(sampler, settings);
}

PictureSampler::Collect CollectFor(const ConversionSettings& settings)
{
    return settings.dither == Dither::None ? PictureSampler::Collect::Colours : PictureSampler::Collect::Brightness;
}
#else
const char* KindName(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bmp:
        return "BMP";
    case PictureKind::Png:
        return "PNG";
    case PictureKind::Jpeg:
        return "JPEG";
    case PictureKind::Gif:
        break;
    }
    return "GIF";
}
#endif

} // namespace

std::optional<PictureKind> PictureKindOf(const std::filesystem::path& path)
{
    const std::string extension = ExtensionOf(path);
    if (EqualsIgnoringCase(extension, "bmp"))
        return PictureKind::Bmp;
    if (EqualsIgnoringCase(extension, "png"))
        return PictureKind::Png;
    if (EqualsIgnoringCase(extension, "jpg") || EqualsIgnoringCase(extension, "jpeg"))
        return PictureKind::Jpeg;
    if (EqualsIgnoringCase(extension, "gif"))
        return PictureKind::Gif;
    return std::nullopt;
}

std::vector<std::string> ReadableExtensions()
{
#if RASTREL_PICTURE_KINDS
    return {".bmp", ".png", ".jpg", ".jpeg", ".gif"};
#else
    return {".bmp"};
#endif
}

FrameConversion ConvertPictureBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                    const ConversionSettings& settings)
{
    if (kind == PictureKind::Bmp)
        return ConvertBitmap(DecodeBitmap(std::move(bytes)), settings);
#if RASTREL_PICTURE_KINDS
    StreamedConversion conversion(settings);
    std::string error;
    int frames = 1;
    switch (kind) {
    case PictureKind::Png:
        error = ReadPng(*bytes, conversion.Sink(), settings.maxPictureBytes, settings.background);
        break;
    case PictureKind::Jpeg:
        error = ReadJpeg(*bytes, conversion.Sink(), settings.maxPictureBytes);
        break;
    case PictureKind::Gif:
        error = ReadGif(*bytes, conversion.Sink(), settings.maxPictureBytes, settings.background, &frames);
        break;
    case PictureKind::Bmp: // converted above
        break;
    }
    // A reader that failed half way may have filled part of the sampler: none of it is used.
    if (!error.empty())
        return Failed(error);
    FrameConversion result = conversion.Converted();
    result.pictureFrames = frames;
    return result;
#else
    return Failed(std::string(KindName(kind)) + " pictures are not supported by this build of rastrel-cli");
#endif
}

#if RASTREL_PICTURE_KINDS
StreamedConversion::StreamedConversion(const ConversionSettings& settings)
    : settings_(settings), sampler_(settings.width, settings.height, CollectFor(settings))
{
}

FrameConversion StreamedConversion::Converted() const { return FromSampler(sampler_, settings_); }
#endif

FrameConversion ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings)
{
    const std::optional<PictureKind> kind = PictureKindOf(path);
    if (!kind)
        return Failed(UnknownExtensionMessage(ExtensionOf(path)));
    if (*kind == PictureKind::Bmp)
        return ConvertBitmap(LoadPictureFile(path, PictureStorage::Streamed), settings);
#if !RASTREL_PICTURE_KINDS
    // Refused before the file is opened, as an unknown extension is.
    return ConvertPictureBytes(nullptr, *kind, settings);
#else
    std::string reason;
    std::shared_ptr<FileSource> file = FileSource::Open(path, reason);
    if (!file)
        return Failed(FileMessage(FileAction::Open, path, reason));
    return ConvertPictureBytes(std::move(file), *kind, settings);
#endif
}

} // namespace rastrel
