/*
 * Turns a picture into a list of converted frames with a delay for each. A kind whose table row
 * has a frame reader is read through a collector, which gives the reader a fresh sampler for each
 * frame and converts the previous one when the next begins or the reading ends. Any other kind
 * takes the single-picture path and is wrapped as one frame with delay 0.
 */
#include "core/converting/animation_conversion.h"

#include <optional>

namespace rastrel {

namespace {

Result<Animation> Still(Result<ConvertedPicture> conversion)
{
    if (!conversion)
        return conversion.Failure();
    Animation still;
    still.frames.push_back(std::move(conversion->frame));
    still.delays.push_back(0);
    return still;
}

// Converts each frame once its rows are all in, so that only one frame's sampler is held.
class FrameCollector final : public AnimationSink {
public:
    explicit FrameCollector(const ConversionSettings& settings) : settings_(settings) {}

    // The sink returned lives only until the next call, which converts its frame and replaces it.
    // The delay is stored now but the frame only at the next Finish, so the two lists match in
    // length only after Take.
    RowSink& NextFrame(int delayMs) override
    {
        Finish();
        current_.emplace(settings_);
        animation_.delays.push_back(delayMs);
        return current_->Sampler();
    }

    // The frames, or why the reading failed.
    Result<Animation> Take(const Status& reading)
    {
        // The last frame has no NextFrame after it to finish it, so it is converted here.
        Finish();
        if (!reading)
            return reading.Failure();
        return std::move(animation_);
    }

private:
    void Finish()
    {
        if (!current_)
            return;
        animation_.frames.push_back(current_->Converted());
        current_.reset();
    }

    ConversionSettings settings_;
    std::optional<StreamedConversion> current_;
    Animation animation_;
};

} // namespace

Result<Animation> ConvertPictureFramesBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                            const ConversionSettings& settings)
{
    if (const ReadPictureFrames readFrames = KindRow(kind).readFrames) {
        FrameCollector collector(settings);
        // Every converted frame, and the text it becomes, is held until the output is written.
        const ReadingSettings reading{
            settings.maxPictureBytes, settings.background,
            AnimationHeldBytes(std::uint64_t(settings.width), std::uint64_t(settings.height))};
        return collector.Take(readFrames(bytes, collector, reading));
    }
    return Still(ConvertPictureBytes(std::move(bytes), kind, settings));
}

Result<Animation> ConvertPictureFrames(const std::filesystem::path& path, const ConversionSettings& settings)
{
    const std::optional<PictureKind> kind = PictureKindOf(path);
    if (kind && KindRow(*kind).readFrames) {
        Result<std::shared_ptr<FileSource>> file = FileSource::Open(path);
        if (!file)
            return file.Failure();
        return ConvertPictureFramesBytes(std::move(*file), *kind, settings);
    }
    // An unknown or unsupported kind also comes this way, so ConvertPictureFile words those
    // errors.
    return Still(ConvertPictureFile(path, settings));
}

} // namespace rastrel
