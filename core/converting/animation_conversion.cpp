#include "core/converting/animation_conversion.h"

#include <optional>

#include "core/platform/file_messages.h"
#include "core/platform/file_names.h"
#include "core/reading/load_messages.h"

namespace rastrel {

namespace {

AnimationConversion Failed(std::string message)
{
    AnimationConversion result;
    result.error = std::move(message);
    return result;
}

AnimationConversion Still(const FrameConversion& conversion)
{
    if (!conversion)
        return Failed(conversion.error);
    AnimationConversion result;
    result.frames.push_back(*conversion.frame);
    result.delays.push_back(0);
    return result;
}

// Converts each frame once its rows are all in, so that only one frame's sampler is held.
class FrameCollector final : public AnimationSink {
public:
    explicit FrameCollector(const ConversionSettings& settings) : settings_(settings) {}

    RowSink& NextFrame(int delayMs) override
    {
        Finish();
        current_.emplace(settings_);
        result_.delays.push_back(delayMs);
        return current_->Sampler();
    }

    // The frames, or the first failure (a frame's own conversion, or the reading's).
    AnimationConversion Take(const std::string& readingError)
    {
        Finish();
        if (!readingError.empty())
            return Failed(readingError);
        if (!result_.error.empty())
            return Failed(result_.error);
        return std::move(result_);
    }

private:
    void Finish()
    {
        if (!current_)
            return;
        FrameConversion frame = current_->Converted();
        current_.reset();
        if (!frame)
            result_.error = frame.error;
        else if (result_.error.empty())
            result_.frames.push_back(std::move(*frame.frame));
    }

    ConversionSettings settings_;
    std::optional<StreamedConversion> current_;
    AnimationConversion result_;
};

} // namespace

AnimationConversion ConvertPictureFramesBytes(std::shared_ptr<const ByteSource> bytes, PictureKind kind,
                                              const ConversionSettings& settings)
{
    if (const ReadPictureFrames readFrames = KindRow(kind).readFrames) {
        FrameCollector collector(settings);
        // Every converted frame, and the text it becomes, is held until the output is written.
        const ReadingSettings reading{settings.maxPictureBytes, settings.background,
                                      AnimationHeldBytes(std::uint64_t(settings.width), std::uint64_t(settings.height))};
        return collector.Take(readFrames(bytes, collector, reading));
    }
    return Still(ConvertPictureBytes(std::move(bytes), kind, settings));
}

AnimationConversion ConvertPictureFrames(const std::filesystem::path& path, const ConversionSettings& settings)
{
    const std::optional<PictureKind> kind = PictureKindOf(path);
    if (kind && KindRow(*kind).readFrames) {
        std::string reason;
        std::shared_ptr<FileSource> file = FileSource::Open(path, reason);
        if (!file)
            return Failed(FileMessage(FileAction::Open, path, reason));
        return ConvertPictureFramesBytes(std::move(file), *kind, settings);
    }
    return Still(ConvertPictureFile(path, settings));
}

} // namespace rastrel
