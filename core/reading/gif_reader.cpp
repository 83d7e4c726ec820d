// GIF through giflib, one line at a time (DGifGetLine), never the whole-file DGifSlurp.
#include "core/reading/gif_reader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <gif_lib.h>

#include "core/reading/byte_stream.h"

namespace rastrel {

namespace {

constexpr const char* kKind = "GIF";

// Interlaced frames store every 8th row from 0, every 8th from 4, every 4th from 2, then
// every 2nd from 1.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

// What giflib reads from: the file, and whether a read found its end. giflib's codes do not
// tell a file cut short from a damaged one: a file that ends right after a frame's descriptor
// fails with no code at all (0), one that ends in the screen descriptor or colour table with
// "no screen descriptor"; a failure after a read found the end is that end.
struct GifInput {
    explicit GifInput(const ByteSource& bytes) : stream(bytes) {}
    ByteStream stream;
    bool endFound = false;
};

int ReadFromStream(GifFileType* gif, GifByteType* destination, int length)
{
    if (length <= 0)
        return 0;
    auto* input = static_cast<GifInput*>(gif->UserData);
    const std::size_t read = input->stream.Read(destination, std::size_t(length));
    if (read < std::size_t(length))
        input->endFound = true;
    return int(read);
}

struct GifClose {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The reason for one of giflib's codes, where the file has not ended.
std::string Reason(int code)
{
    switch (code) {
    case D_GIF_ERR_NOT_GIF_FILE:
        return "not a GIF file";
    case D_GIF_ERR_READ_FAILED:
        // giflib's code for a read that came up short, and (by its own comment "somewhat
        // bogus") for a frame's LZW code size above 8 bits, the one way to it without an end.
        return "a frame's code size is above 8 bits";
    case D_GIF_ERR_EOF_TOO_SOON: // giflib: "Image EOF detected before image complete"
        return "a frame's data ends before its last pixel";
    case D_GIF_SUCCEEDED:
        return "the GIF decoder failed without a reason";
    default: {
        const char* text = GifErrorString(code);
        return text ? text : "error " + std::to_string(code);
    }
    }
}

// A giflib failure with `code` on `input`.
Error FailureOf(int code, const GifInput& input)
{
    if (input.endFound)
        return Error::NotValid(kKind, kEndsTooEarly);
    if (code == D_GIF_ERR_NOT_ENOUGH_MEM)
        return Error(ErrorCode::OutOfMemory);
    return Error::NotValid(kKind, Reason(code));
}

// Steps over the rest of an extension or of a frame's compressed data.
bool SkipBlocks(GifFileType* gif, GifByteType* block, bool extension)
{
    while (block)
        if ((extension ? DGifGetExtensionNext(gif, &block) : DGifGetCodeNext(gif, &block)) == GIF_ERROR)
            return false;
    return true;
}

// Steps over a frame's pixels without decoding them.
bool SkipFrame(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    return DGifGetCode(gif, &codeSize, &block) != GIF_ERROR && SkipBlocks(gif, block, false);
}

using GifPointer = std::unique_ptr<GifFileType, GifClose>;

Error Failure(const GifFileType* gif)
{
    return FailureOf(gif->Error, *static_cast<const GifInput*>(gif->UserData));
}

// giflib reading from `input`, which must outlive it; refused when the file does not begin
// as a GIF.
Result<GifPointer> OpenGif(GifInput& input)
{
    int error = 0;
    GifPointer gif(DGifOpen(&input, ReadFromStream, &error));
    if (!gif)
        return FailureOf(error, input);
    return gif;
}

// How a frame is drawn and shown, from the graphic control block before it.
struct FrameControl {
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSAL_UNSPECIFIED;
    int delayMs = 0;
};

// Walks the records of an open file to its end. After each frame's descriptor is read (into
// gif->Image), onFrame(control, index) reads or skips that frame's pixels. Stops at the
// first failure.
template <typename OnFrame>
Status WalkFrames(GifFileType* gif, OnFrame onFrame)
{
    FrameControl control;
    int index = 0;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return Failure(gif);
        if (record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return Failure(gif);
            // The last graphic control block before a frame is the one that counts.
            GraphicsControlBlock gcb{};
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 &&
                DGifExtensionToGCB(4, block + 1, &gcb) == GIF_OK)
                control = FrameControl{gcb.TransparentColor, gcb.DisposalMode, gcb.DelayTime * 10};
            if (!SkipBlocks(gif, block, true))
                return Failure(gif);
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            return Error::NotValid(kKind, Reason(D_GIF_ERR_WRONG_RECORD));
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return Failure(gif);
        // giflib keeps a record of every frame, which is never used here, so a file of
        // countless frames must not grow that list. Freeing it leaves the count behind, which
        // the next frame would index with.
        GifFreeSavedImages(gif);
        gif->ImageCount = 0;
        if (const Status read = onFrame(control, index++); !read)
            return read;
        control = FrameControl();
    }
    if (index == 0)
        return Error::NotValid(kKind, Reason(D_GIF_ERR_NO_IMAG_DSCR));
    return {};
}

// What frames are drawn on: the logical screen, or the first frame's own rectangle when that
// frame does not fit on the screen, so that such a frame is taken on its own. (left, top) is
// where the canvas lies on the screen.
struct Canvas {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// The canvas of a file whose first frame's descriptor has just been read.
Canvas CanvasOf(const GifFileType* gif)
{
    const GifImageDesc& frame = gif->Image;
    const bool onScreen = frame.Left >= 0 && frame.Top >= 0 && std::int64_t(frame.Left) + frame.Width <= gif->SWidth &&
                          std::int64_t(frame.Top) + frame.Height <= gif->SHeight;
    if (onScreen)
        return {gif->SWidth, gif->SHeight, 0, 0};
    return {frame.Width, frame.Height, frame.Left, frame.Top};
}

// What a reader of the canvas holds: a byte a pixel.
PictureHeader ScreenHeader(const Canvas& canvas)
{
    return PictureHeader{kKind, std::uint64_t(canvas.width), std::uint64_t(canvas.height), 8};
}

// The colours of the current frame's indexes, its transparent one `background`; false when
// the file has no colour table for it.
bool FramePalette(const GifFileType* gif, const FrameControl& control, Colour background,
                  std::array<Colour, 256>& palette, int& entries)
{
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    if (!map)
        return false;
    palette.fill(clBlack); // indexes past the table read as black, as in a bitmap
    entries = std::min(map->ColorCount, 256);
    for (int i = 0; i < entries; ++i)
        palette[std::size_t(i)] = MakeColour(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    if (control.transparent >= 0)
        palette[std::size_t(control.transparent)] = background;
    return true;
}

// Decodes the current frame's lines in the order the file holds them and hands each to
// take(frame row, line); false when the file fails.
template <typename Take>
bool ReadLines(GifFileType* gif, std::vector<GifPixelType>& line, Take take)
{
    const int width = gif->Image.Width;
    const int height = gif->Image.Height;
    line.resize(std::size_t(width));
    auto readLine = [&](int row) {
        if (DGifGetLine(gif, line.data(), width) == GIF_ERROR)
            return false;
        take(row, line.data());
        return true;
    };
    if (gif->Image.Interlace) {
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kPassStart[pass]; row < height; row += kPassStep[pass])
                if (!readLine(row))
                    return false;
    } else {
        for (int row = 0; row < height; ++row)
            if (!readLine(row))
                return false;
    }
    return true;
}

// Where the current frame lies on the canvas, cut to it (right and bottom excluded; empty
// when the frame lies outside).
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

Area AreaOnCanvas(const GifImageDesc& frame, const Canvas& canvas)
{
    auto clamp = [](std::int64_t v, int size) { return int(std::clamp<std::int64_t>(v, 0, size)); };
    const std::int64_t left = std::int64_t(frame.Left) - canvas.left;
    const std::int64_t top = std::int64_t(frame.Top) - canvas.top;
    return {clamp(left, canvas.width), clamp(top, canvas.height), clamp(left + frame.Width, canvas.width),
            clamp(top + frame.Height, canvas.height)};
}

std::optional<TwoColours> TwoColoursOf(const std::array<Colour, 256>& palette, int entries, const Area& area,
                                       const Canvas& canvas)
{
    // A frame of two colours that covers its whole canvas is line art.
    if (entries == 2 && area.left == 0 && area.top == 0 && area.right == canvas.width && area.bottom == canvas.height)
        return TwoColours{palette[0], palette[1]};
    return std::nullopt;
}

bool IsOneOf(Colour colour, const TwoColours& two)
{
    return colour == two.first || colour == two.second;
}

} // namespace

Status ReadGif(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes, Colour background, int* frameCount)
{
    GifInput input(bytes);
    const Result<GifPointer> owner = OpenGif(input);
    if (!owner)
        return owner.Failure();
    GifFileType* gif = owner->get();

    int frames = 0;
    std::vector<GifPixelType> line;
    const Status walked = WalkFrames(gif, [&](const FrameControl& control, int index) -> Status {
        ++frames;
        if (index > 0)
            return SkipFrame(gif) ? Status() : Status(Failure(gif));

        const GifImageDesc& frame = gif->Image;
        if (frame.Width <= 0 || frame.Height <= 0)
            return Error::NotValid(kKind, "a frame without pixels");
        const Canvas canvas = CanvasOf(gif);
        const Result<CheckedSize> size = CheckPicture(ScreenHeader(canvas), maxBytes);
        if (!size)
            return size.Failure();
        std::array<Colour, 256> palette;
        int entries = 0;
        if (!FramePalette(gif, control, background, palette, entries))
            return Error::NotValid(kKind, Reason(D_GIF_ERR_NO_COLOR_MAP));
        const Area area = AreaOnCanvas(frame, canvas);

        sink.Begin(*size, TwoColoursOf(palette, entries, area, canvas));
        std::vector<Colour> colours(std::size_t(canvas.width), background);
        for (int y = 0; y < canvas.height; ++y)
            if ((y < area.top || y >= area.bottom) && sink.WantsRow(y))
                sink.TakeRow(y, colours.data(), 0, 1);
        const bool read = ReadLines(gif, line, [&](int row, const GifPixelType* indexes) {
            const int y = area.top + row;
            if (!sink.WantsRow(y))
                return;
            for (int x = area.left; x < area.right; ++x)
                colours[std::size_t(x)] = palette[indexes[x - area.left]];
            sink.TakeRow(y, colours.data(), 0, 1);
        });
        return read ? Status() : Status(Failure(gif));
    });
    if (!walked)
        return walked;
    if (frameCount)
        *frameCount = frames;
    return {};
}

Status ReadGifFrames(const ByteSource& bytes, AnimationSink& sink, std::uint64_t maxBytes, Colour background,
                     std::uint64_t heldPerFrame)
{
    // The first walk decodes nothing: it counts the frames and what they would cost, and
    // checks the whole file, so that nothing is decoded for a file that is then refused.
    Canvas canvas;
    std::uint64_t frames = 0;
    std::uint64_t cost = 0;
    {
        GifInput input(bytes);
        const Result<GifPointer> owner = OpenGif(input);
        if (!owner)
            return owner.Failure();
        GifFileType* gif = owner->get();
        const Status walked = WalkFrames(gif, [&](const FrameControl&, int index) -> Status {
            const GifImageDesc& frame = gif->Image;
            if (index == 0) {
                if (frame.Width <= 0 || frame.Height <= 0)
                    return Error::NotValid(kKind, "a frame without pixels");
                canvas = CanvasOf(gif);
                if (const Result<CheckedSize> screen = CheckPicture(ScreenHeader(canvas), maxBytes); !screen)
                    return screen.Failure();
            }
            ++frames;
            if (cost <= maxBytes) // past it, only the frames are counted, for the message
                cost += std::uint64_t(canvas.width) * std::uint64_t(canvas.height) * 4 +
                        std::uint64_t(std::max(frame.Width, 0)) * std::uint64_t(std::max(frame.Height, 0)) +
                        heldPerFrame;
            return SkipFrame(gif) ? Status() : Status(Failure(gif));
        });
        if (!walked)
            return walked;
    }
    PictureHeader animation = ScreenHeader(canvas);
    animation.frames = frames;
    animation.framesBytes = cost;
    const Result<CheckedSize> size = CheckPicture(animation, maxBytes);
    if (!size)
        return size.Failure();

    GifInput input(bytes);
    const Result<GifPointer> owner = OpenGif(input);
    if (!owner)
        return owner.Failure();
    GifFileType* gif = owner->get();
    const std::size_t width = std::size_t(canvas.width);
    std::vector<Colour> screen(width * std::size_t(canvas.height), background);
    std::vector<Colour> saved; // what a frame to be undone covered
    std::vector<GifPixelType> line;
    // Line art stays line art while every frame draws with the first one's two colours
    // (whatever its colour table holds besides).
    std::optional<TwoColours> lineArt;
    bool bareParts = false; // a frame was cleared to the background
    auto at = [&screen, width](int x, int y) { return screen.data() + std::size_t(y) * width + std::size_t(x); };
    return WalkFrames(gif, [&](const FrameControl& control, int index) -> Status {
        const GifImageDesc& frame = gif->Image;
        const Area area = AreaOnCanvas(frame, canvas);
        std::array<Colour, 256> palette;
        int entries = 0;
        if (!FramePalette(gif, control, background, palette, entries))
            return Error::NotValid(kKind, Reason(D_GIF_ERR_NO_COLOR_MAP));
        if (index == 0)
            lineArt = TwoColoursOf(palette, entries, area, canvas);
        else if (lineArt && bareParts && !IsOneOf(background, *lineArt))
            lineArt.reset();

        // The last frame is never undone: nothing is drawn after it.
        const bool undone = control.disposal == DISPOSE_PREVIOUS && std::uint64_t(index) + 1 < frames;
        if (undone) {
            saved.clear();
            for (int y = area.top; y < area.bottom; ++y)
                saved.insert(saved.end(), at(area.left, y), at(area.right, y));
        }
        const int frameLeft = int(std::int64_t(frame.Left) - canvas.left);
        const int frameTop = int(std::int64_t(frame.Top) - canvas.top);
        if (frame.Width > 0 && frame.Height > 0) {
            const bool read = ReadLines(gif, line, [&](int row, const GifPixelType* indexes) {
                const int y = frameTop + row;
                if (y < area.top || y >= area.bottom)
                    return;
                Colour* out = at(0, y);
                for (int x = area.left; x < area.right; ++x) {
                    const GifPixelType colour = indexes[x - frameLeft];
                    if (colour == control.transparent)
                        continue;
                    out[x] = palette[colour];
                    if (index > 0 && lineArt && !IsOneOf(out[x], *lineArt))
                        lineArt.reset();
                }
            });
            if (!read)
                return Failure(gif);
        } else if (!SkipFrame(gif)) {
            return Failure(gif);
        }

        RowSink& rows = sink.NextFrame(control.delayMs);
        rows.Begin(*size, lineArt);
        for (int y = 0; y < canvas.height; ++y)
            if (rows.WantsRow(y))
                rows.TakeRow(y, at(0, y), 0, 1);

        if (control.disposal == DISPOSE_BACKGROUND) {
            for (int y = area.top; y < area.bottom; ++y)
                std::fill(at(area.left, y), at(area.right, y), background);
            bareParts = bareParts || !area.Empty();
        } else if (undone) {
            const Colour* from = saved.data();
            for (int y = area.top; y < area.bottom; ++y, from += area.right - area.left)
                std::copy(from, from + (area.right - area.left), at(area.left, y));
        }
        return Status();
    });
}

} // namespace rastrel
