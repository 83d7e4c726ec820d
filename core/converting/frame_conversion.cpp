#include "core/converting/frame_conversion.h"

#include <vector>

#include "core/converting/threshold_cut.h"
#include "core/platform/file_access.h"
#include "core/platform/file_messages.h"
#include "core/platform/file_names.h"
#include "core/reading/load_messages.h"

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

FrameConversion Thresholded(const PictureSampler& sampler, const ConversionSettings& settings)
{
    Frame frame = EmptyFrame(settings);
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x)
            frame.WritePixel(x, y, Cut(sampler.ColourAt(x, y), settings.threshold, settings.invert));
    return Converted(std::move(frame));
}

std::string NotInThisBuild(const PictureKindRow& kind)
{
    return std::string(kind.name) + " pictures are not supported by this build of rastrel-cli";
}

} // namespace

StreamedConversion::StreamedConversion(const ConversionSettings& settings)
    : settings_(settings),
      sampler_(settings.width, settings.height,
               settings.dither == Dither::None ? PictureSampler::Collect::Colours : PictureSampler::Collect::Brightness,
               settings.fit, settings.background)
{
}

FrameConversion StreamedConversion::Converted() const
{
    return settings_.dither == Dither::None ? Thresholded(sampler_, settings_) : Dithered(sampler_, settings_);
}

FrameConversion ConvertPictureBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                    const ConversionSettings& settings)
{
    const PictureKindRow& row = KindRow(kind);
    if (!row.read)
        return Failed(NotInThisBuild(row));
    StreamedConversion conversion(settings);
    int frames = 1;
    const std::string error =
        row.read(bytes, conversion.Sampler(), ReadingSettings{settings.maxPictureBytes, settings.background}, frames);
    // A reader that failed half way may have filled part of the sampler: none of it is used.
    if (!error.empty())
        return Failed(error);
    FrameConversion result = conversion.Converted();
    result.pictureFrames = frames;
    return result;
}

FrameConversion ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings)
{
    const std::optional<PictureKind> kind = PictureKindOf(path);
    if (!kind) {
        // A folder, a device or a FIFO is no picture whatever its name: that is what is wrong
        // with it, not the name. Opening one never waits.
        FileError error;
        if (!File::OpenToRead(path, error) && !error.Missing())
            return Failed(FileMessage(FileAction::Open, path, error.reason));
        const std::string extension = ExtensionOf(path);
        if (extension.empty()) {
            std::string extensions;
            for (const std::string& readable : ReadableExtensions())
                extensions += (extensions.empty() ? "" : " ") + readable;
            return Failed(NoExtensionMessage(path, extensions));
        }
        return Failed(UnknownExtensionMessage(extension));
    }
    // A kind this build cannot read is refused before the file is opened, as an unknown
    // extension is.
    if (!KindRow(*kind).read)
        return Failed(NotInThisBuild(KindRow(*kind)));
    std::string reason;
    std::shared_ptr<FileSource> file = FileSource::Open(path, reason);
    if (!file)
        return Failed(FileMessage(FileAction::Open, path, reason));
    return ConvertPictureBytes(std::move(file), *kind, settings);
}

} // namespace rastrel
