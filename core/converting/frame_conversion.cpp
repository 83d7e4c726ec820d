/*
 * Converts a picture's bytes or file into a one-bit frame. The kind found from the path selects a
 * table row, which either decodes a whole picture to be fed to the sampler or reads rows straight
 * into it. When the sampler is filled, the frame is cut from its colours, or from its brightnesses
 * when dithering. A file goes through the same byte conversion once its kind is accepted and it is
 * open.
 */
#include "core/converting/frame_conversion.h"

#include <vector>

#include "core/converting/picture_rows.h"
#include "core/converting/threshold_cut.h"
#include "core/platform/file_access.h"
#include "core/platform/file_names.h"

namespace rastrel {

namespace {

Frame EmptyFrame(const ConversionSettings& settings)
{
    return Frame(settings.width, settings.height);
}

// Gathers every level before dithering, since diffusion carries error from one pixel into others.
Frame Dithered(const PictureSampler& sampler, const ConversionSettings& settings)
{
    std::vector<double> levels(std::size_t(settings.width) * std::size_t(settings.height));
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x)
            levels[std::size_t(y) * std::size_t(settings.width) + std::size_t(x)] =
                BrightnessLevel(sampler.BrightnessAt(x, y), settings.threshold);
    const std::vector<std::uint8_t> set =
        DitherLevels(std::move(levels), settings.width, settings.height, settings.dither);
    Frame frame = EmptyFrame(settings);
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x) {
            const bool dark = set[std::size_t(y) * std::size_t(settings.width) + std::size_t(x)] != 0;
            // Inversion comes after dithering, so the inverted frame is the exact negative of the
            // plain one: a dark pixel gives 1 without invert and 0 with it.
            frame.WritePixel(x, y, dark != settings.invert ? 1 : 0);
        }
    return frame;
}

// Each pixel is cut on its own colour, with inversion left to Cut.
Frame Thresholded(const PictureSampler& sampler, const ConversionSettings& settings)
{
    Frame frame = EmptyFrame(settings);
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x)
            frame.WritePixel(x, y, Cut(sampler.ColourAt(x, y), settings.threshold, settings.invert));
    return frame;
}

Error NotInThisBuild(const PictureKindRow& kind)
{
    Error error(ErrorCode::KindNotInBuild);
    error.kind = kind.name;
    return error;
}

} // namespace

// The sampler collects only what Converted will ask for: colours for the plain cut, brightnesses
// for dithering. The two choices test the same setting and must change together.
StreamedConversion::StreamedConversion(const ConversionSettings& settings)
    : settings_(settings),
      sampler_(settings.width, settings.height,
               settings.dither == Dither::None ? PictureSampler::Collect::Colours : PictureSampler::Collect::Brightness,
               settings.fit, settings.background)
{
}

// Call this only after all rows have gone into Sampler(), as it reads whatever the sampler holds
// at that moment.
Frame StreamedConversion::Converted() const
{
    return settings_.dither == Dither::None ? Thresholded(sampler_, settings_) : Dithered(sampler_, settings_);
}

Result<ConvertedPicture> ConvertPictureBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                             const ConversionSettings& settings)
{
    const PictureKindRow& row = KindRow(kind);
    if (!row.Readable())
        return NotInThisBuild(row);
    StreamedConversion conversion(settings);
    // A kind without decode must have read, which is called below without a further test.
    if (row.decode) {
        const Result<Picture> picture = row.decode(std::move(bytes), settings.maxPictureBytes);
        if (!picture)
            return picture.Failure();
        FeedPicture(*picture, conversion.Sampler(), true);
        // A decoded picture counts as one frame, so RunRequest prints no remark about frames left
        // out.
        return ConvertedPicture{conversion.Converted(), 1};
    }
    const Result<int> frames =
        row.read(bytes, conversion.Sampler(), ReadingSettings{settings.maxPictureBytes, settings.background});
    // A reader that failed half way may have filled part of the sampler: none of it is used.
    if (!frames)
        return frames.Failure();
    // The reader's result is the number of frames in the picture, though only one frame is
    // converted here.
    return ConvertedPicture{conversion.Converted(), *frames};
}

Result<ConvertedPicture> ConvertPictureFile(const std::filesystem::path& path, const ConversionSettings& settings)
{
    const std::optional<PictureKind> kind = PictureKindOf(path);
    if (!kind) {
        // A folder, a device or a FIFO is no picture whatever its name: that is what is wrong
        // with it, not the name. Opening one never waits.
        if (const Result<File> file = File::OpenToRead(path); !file && !IsMissing(file.Failure()))
            return file.Failure();
        // Reached when the path could be opened or does not exist; in both cases the extension is
        // what gets reported.
        const std::string extension = ExtensionOf(path);
        if (extension.empty()) {
            // With no extension to name, the error carries the path and the readable extensions,
            // joined by single spaces.
            Error unnamed(ErrorCode::NoExtension);
            unnamed.path = path;
            for (const std::string& readable : ReadableExtensions())
                unnamed.detail += (unnamed.detail.empty() ? "" : " ") + readable;
            return unnamed;
        }
        return Error::WithDetail(ErrorCode::UnknownExtension, extension);
    }
    // A kind this build cannot read is refused before the file is opened, as an unknown
    // extension is.
    if (!KindRow(*kind).Readable())
        return NotInThisBuild(KindRow(*kind));
    Result<std::shared_ptr<FileSource>> file = FileSource::Open(path);
    if (!file)
        return file.Failure();
    return ConvertPictureBytes(std::move(*file), *kind, settings);
}

} // namespace rastrel
