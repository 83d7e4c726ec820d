#include "cli/run.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "cli/console.h"
#include "cli/input_text.h"
#include "cli/output_file.h"
#include "cli/terminal.h"
#include "core/converting/animation_conversion.h"
#include "core/platform/file_names.h"
#include "core/platform/file_replace.h"
#include "core/text/array_parser.h"
#include "core/text/array_text.h"
#include "core/text/header_text.h"
#include "core/writing/bitmap_writer.h"
#include "core/platform/error_text.h"
#include "core/writing/pbm_writer.h"
#include "core/writing/png_writer.h"
#include "core/writing/xbm_writer.h"
#include "core/text/preview_text.h"

namespace rastrel {

namespace {

// The frames of the request in input order.
struct Frames {
    std::vector<NamedFrame> frames;
    std::vector<int> delays;                 // with --frames, how long each frame is shown (milliseconds)
    std::vector<HeaderAnimation> animations; // with --frames, where each picture's frames lie
    std::vector<std::size_t> firstOfInput;   // where each input's frames begin
    std::optional<ByteLayout> statedLayout;  // with --from-array, the layout the text states
};

// With several pictures an error says which one failed.
Error OfInput(const Request& request, std::size_t i, Error error)
{
    if (request.inputs.size() > 1)
        error.input = request.inputs[i];
    return error;
}

// With --frames every frame of each picture, named NAME_0, NAME_1, ...
Result<Frames> ReadEveryFrame(const Request& request)
{
    Frames result;
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        Result<Animation> animation =
            ConvertPictureFrames(std::filesystem::u8path(request.inputs[i]), request.settings);
        if (!animation)
            return OfInput(request, i, animation.Failure());
        result.firstOfInput.push_back(result.frames.size());
        result.animations.push_back(
            {request.names[i], result.frames.size(), animation->frames.size(), animation->delays});
        for (std::size_t f = 0; f < animation->frames.size(); ++f) {
            result.frames.push_back({std::move(animation->frames[f]), request.names[i] + "_" + std::to_string(f)});
            result.delays.push_back(animation->delays[f]);
        }
    }
    return result;
}

Result<Frames> ReadArrayFrame(const Request& request)
{
    const Result<std::string> input = ReadInputText(request.inputs.front());
    if (!input)
        return input.Failure();
    const Result<ArrayBytes> bytes = ReadArrayBytes(*input, request.arrayName);
    if (!bytes)
        return bytes.Failure();
    // A header of ours says its size and may say its layout; a --size or --layout given still wins.
    const bool ownSize = !request.sizeGiven && bytes->width > 0;
    const ByteLayout layout = request.layoutGiven ? request.layout : bytes->layout.value_or(kPageLayout);
    Result<Frame> frame = UnpackFrame(bytes->bytes, ownSize ? bytes->width : request.settings.width,
                                      ownSize ? bytes->height : request.settings.height, layout);
    if (!frame)
        return frame.Failure();
    if (request.settings.invert)
        frame->Invert();
    Frames result;
    result.statedLayout = bytes->layout;
    result.frames.push_back({std::move(*frame), request.names.front()});
    return result;
}

Result<Frames> ReadFrames(const Request& request)
{
    if (request.fromArray)
        return ReadArrayFrame(request);
    if (request.frames)
        return ReadEveryFrame(request);
    Frames result;
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        Result<ConvertedPicture> conversion =
            ConvertPictureFile(std::filesystem::u8path(request.inputs[i]), request.settings);
        if (!conversion)
            return OfInput(request, i, conversion.Failure());
        if (conversion->pictureFrames > 1)
            PrintErrorLine(request.inputs[i] + " has " + std::to_string(conversion->pictureFrames) +
                           " frames; only the first is converted (--frames converts them all).");
        result.firstOfInput.push_back(result.frames.size());
        result.frames.push_back({std::move(conversion->frame), request.names[i]});
    }
    return result;
}

// The layout the arrays are written in: the one asked for, else the one the array text read
// states, else pages. XBM has its own.
ByteLayout WrittenLayout(const Request& request, const Frames& frames)
{
    if (request.layoutGiven || request.format == OutputFormat::Xbm)
        return request.layout;
    return frames.statedLayout.value_or(kPageLayout);
}

bool StatesLayout(const Request& request, const Frames& frames)
{
    return request.layoutGiven || frames.statedLayout.has_value();
}

// 1 when every pixel of the frame is set, 0 when none is, -1 for a frame of both.
int UniformValue(const Frame& frame)
{
    if (frame.Width() == 0 || frame.Height() == 0)
        return -1;
    const std::uint8_t first = frame.ReadPixel(0, 0);
    for (int x = 0; x < frame.Width(); ++x)
        for (int y = 0; y < frame.Height(); ++y)
            if (frame.ReadPixel(x, y) != first)
                return -1;
    return first;
}

// A picture whose frames come out all ink or all paper was most likely converted with the
// wrong options (white line art on transparency, a dark photo): said on standard error, the
// output still written.
void NoteBlankPictures(const Request& request, const Frames& frames)
{
    if (request.fromArray)
        return;
    for (std::size_t i = 0; i < frames.firstOfInput.size(); ++i) {
        const std::size_t first = frames.firstOfInput[i];
        const std::size_t end = i + 1 < frames.firstOfInput.size() ? frames.firstOfInput[i + 1] : frames.frames.size();
        int value = first < end ? UniformValue(frames.frames[first].frame) : -1;
        for (std::size_t f = first + 1; f < end && value >= 0; ++f)
            if (UniformValue(frames.frames[f].frame) != value)
                value = -1;
        if (value < 0)
            continue;
        const std::string what = end - first > 1 ? "every frame of " + request.inputs[i] + " comes"
                                                 : request.inputs[i] + " comes";
        if (value == 0)
            PrintErrorLine("Note: " + what +
                           " out all paper (no pixel set). Light lines on a transparent "
                           "background need --background black; a light picture needs --invert or a higher "
                           "--threshold.");
        else
            PrintErrorLine("Note: " + what +
                           " out all ink (every pixel set). A dark background needs --invert; a "
                           "dark picture needs a lower --threshold.");
    }
}

// What made a header, for its first line: the program, the files by name alone and the options
// in force, so that the same pictures give the same bytes wherever they lie.
std::string HeaderOrigin(const Request& request, const Frame& frame)
{
    std::string origin = "Made by rastrel-cli from";
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        const std::string& input = request.inputs[i];
        origin += i ? ", " : " ";
        origin += input == "-" ? "standard input" : PathText(std::filesystem::u8path(input).filename());
    }
    origin += " with";
    if (request.fromArray) {
        origin += " --from-array";
        if (!request.arrayName.empty())
            origin += " --array " + request.arrayName;
    }
    origin += " --size " + std::to_string(frame.Width()) + "x" + std::to_string(frame.Height());
    if (request.layoutGiven)
        origin += std::string(" --layout ") +
                  (request.layout.direction == ByteDirection::Horizontal ? "horizontal" : "vertical") +
                  " --bit-order " + (request.layout.bitOrder == BitOrder::MsbFirst ? "msb" : "lsb");
    if (!request.fromArray) {
        origin += " --threshold " + std::to_string(request.settings.threshold);
        if (request.settings.dither != Dither::None)
            origin += " --dither " + DitherName(request.settings.dither);
        if (request.settings.fit != Fit::Stretch)
            origin += request.settings.fit == Fit::Contain ? " --fit contain" : " --fit cover";
        if (request.settings.background != clWhite)
            origin += " --background black";
        if (request.frames)
            origin += " --frames";
    }
    if (request.settings.invert)
        origin += " --invert";
    return origin;
}

std::string HeaderGuard(const Request& request, const std::vector<NamedFrame>& frames)
{
    if (request.output.empty())
        return IncludeGuardForArray(frames.front().name);
    return IncludeGuardForFile(PathText(std::filesystem::u8path(request.output).filename()));
}

// What the format makes of the frames.
using Content = Result<std::string>;

Content RenderPicture(const NamedFrame& named, OutputFormat format)
{
    const Frame& frame = named.frame;
    if (format == OutputFormat::Bitmap)
        return EncodeBitmap(frame);
    if (format == OutputFormat::Pbm)
        return EncodePbm(frame);
    if (format == OutputFormat::Xbm)
        return EncodeXbm(frame, named.name);
    return EncodePng(frame);
}

// The line above a frame of an animation in the preview: its array's name and how long it shows.
std::string FrameTitle(const std::string& name, int delayMs)
{
    return delayMs > 0 ? name + " (" + std::to_string(delayMs) + " ms)\n" : name + "\n";
}

Content Render(const Request& request, const Frames& frames)
{
    const std::vector<NamedFrame>& named = frames.frames;
    std::string text;
    switch (request.format) {
    case OutputFormat::C:
        return BuildArrayFileText(named, WrittenLayout(request, frames));
    case OutputFormat::Header:
        return BuildHeaderText(
            named, HeaderGuard(request, named), HeaderOrigin(request, named.front().frame), frames.animations,
            StatesLayout(request, frames) ? std::optional<ByteLayout>(WrittenLayout(request, frames)) : std::nullopt);
    case OutputFormat::Preview:
        for (std::size_t i = 0; i < named.size(); ++i) {
            if (!text.empty())
                text += '\n'; // an empty line between two pictures
            if (request.frames)
                text += FrameTitle(named[i].name, frames.delays[i]);
            text += BuildPreviewText(named[i].frame);
        }
        return text;
    case OutputFormat::Bitmap:
    case OutputFormat::Png:
    case OutputFormat::Xbm:
    case OutputFormat::Pbm:
        break;
    }
    return RenderPicture(named.front(), request.format);
}

// Says why the run failed, on standard error.
int Failed(const Error& error)
{
    PrintErrorLine(WithFullStop(ErrorText(error)));
    return kExitFailed;
}

// A format of binary bytes, which a terminal would show as noise and --check compares exactly.
bool IsBinary(OutputFormat format)
{
    return IsPictureFormat(format) && format != OutputFormat::Xbm;
}

} // namespace

int RunRequest(const Request& request)
{
    if (IsBinary(request.format) && request.output.empty() && StandardOutputIsTerminal()) {
        PrintErrorLine("A picture is not written to a terminal: give --output FILE or redirect standard output.");
        return kExitUsage;
    }
    const Result<Frames> read = ReadFrames(request);
    if (!read)
        return Failed(read.Failure());
    const Frames& frames = *read;

    // With --frames a picture format makes a file a frame; everything else makes one text or picture.
    std::vector<std::pair<std::string, Content>> outputs;
    if (request.frames && IsPictureFormat(request.format)) {
        for (std::size_t i = 0; i < frames.frames.size(); ++i)
            outputs.emplace_back(FrameFileName(request.output, int(i)),
                                 RenderPicture(frames.frames[i], request.format));
    } else {
        outputs.emplace_back(request.output, Render(request, frames));
    }
    for (const auto& [path, content] : outputs)
        if (!content)
            return Failed(content.Failure());
    // A set of frame files is replaced all or none.
    if (outputs.size() > 1 && !request.check) {
        std::vector<std::pair<std::filesystem::path, std::string>> files;
        for (const auto& [path, content] : outputs)
            files.emplace_back(std::filesystem::u8path(path), *content);
        outputs.clear();
        if (const Status replaced = ReplaceFilesContent(files); !replaced)
            return Failed(replaced.Failure());
    }
    for (const auto& [path, content] : outputs) {
        const Status written = request.check   ? CompareWithFile(path, *content, !IsBinary(request.format))
                               : !path.empty() ? ReplaceFileContent(std::filesystem::u8path(path), *content)
                                               : WriteStandardOutput(*content);
        if (!written)
            return Failed(written.Failure());
    }
    NoteBlankPictures(request, frames);
    return 0;
}

} // namespace rastrel
