// GIF through giflib, one line at a time (DGifGetLine), never the whole-file DGifSlurp.
#include "core/reading/gif_reader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <gif_lib.h>

#include "core/reading/byte_stream.h"
#include "core/reading/load_messages.h"

namespace rastrel {

namespace {

constexpr const char* kKind = "GIF";

// Interlaced frames store every 8th row from 0, every 8th from 4, every 4th from 2, then
// every 2nd from 1.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

int ReadFromStream(GifFileType* gif, GifByteType* destination, int length)
{
    auto* stream = static_cast<ByteStream*>(gif->UserData);
    return length <= 0 ? 0 : int(stream->Read(destination, std::size_t(length)));
}

struct GifClose {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

std::string Reason(int code)
{
    switch (code) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
        return kEndsTooEarly;
    case D_GIF_ERR_NOT_GIF_FILE:
        return "not a GIF file";
    default: {
        const char* text = GifErrorString(code);
        return text ? text : "error " + std::to_string(code);
    }
    }
}

// Steps over the rest of an extension or of a frame's compressed data.
bool SkipBlocks(GifFileType* gif, GifByteType* block, bool extension)
{
    while (block)
        if ((extension ? DGifGetExtensionNext(gif, &block) : DGifGetCodeNext(gif, &block)) == GIF_ERROR)
            return false;
    return true;
}

} // namespace

std::string ReadGif(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes)
{
    ByteStream stream(bytes);
    int error = 0;
    std::unique_ptr<GifFileType, GifClose> owner(DGifOpen(&stream, ReadFromStream, &error));
    GifFileType* gif = owner.get();
    if (!gif)
        return NotValidMessage(kKind, Reason(error));
    auto fail = [gif] { return NotValidMessage(kKind, Reason(gif->Error)); };

    int transparent = -1;
    bool decoded = false;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return fail();
        if (record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return fail();
            // The graphic control block before the first frame names its transparent colour.
            if (!decoded && code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                transparent = (block[1] & 1) ? block[4] : -1;
            if (!SkipBlocks(gif, block, true))
                return fail();
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            return NotValidMessage(kKind, Reason(D_GIF_ERR_WRONG_RECORD));
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return fail();
        // giflib keeps a record of every frame; only the first one matters here, so a file
        // of countless frames must not grow that list. Freeing it leaves the count behind,
        // which the next frame would index with.
        GifFreeSavedImages(gif);
        gif->ImageCount = 0;
        if (decoded) {
            int codeSize = 0;
            GifByteType* block = nullptr;
            if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR || !SkipBlocks(gif, block, false))
                return fail();
            continue;
        }

        const GifImageDesc& frame = gif->Image;
        const std::int64_t frameWidth = frame.Width, frameHeight = frame.Height;
        if (frameWidth <= 0 || frameHeight <= 0)
            return NotValidMessage(kKind, "a frame without pixels");
        // The frame on its screen; a frame that does not fit is taken on its own.
        const bool onScreen = frame.Left >= 0 && frame.Top >= 0 && frame.Left + frameWidth <= gif->SWidth &&
                              frame.Top + frameHeight <= gif->SHeight;
        const int width = int(onScreen ? gif->SWidth : frameWidth);
        const int height = int(onScreen ? gif->SHeight : frameHeight);
        const int left = onScreen ? frame.Left : 0;
        const int top = onScreen ? frame.Top : 0;
        if (std::uint64_t(width) * std::uint64_t(height) > maxBytes)
            return TooLargeMessage(kKind, std::uint64_t(width), std::uint64_t(height));

        const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        if (!map)
            return NotValidMessage(kKind, Reason(D_GIF_ERR_NO_COLOR_MAP));
        std::array<Colour, 256> palette;
        palette.fill(clBlack); // indexes past the table read as black, as in a bitmap
        const int entries = std::min(map->ColorCount, 256);
        for (int i = 0; i < entries; ++i)
            palette[std::size_t(i)] = MakeColour(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
        if (transparent >= 0)
            palette[std::size_t(transparent)] = clWhite;
        std::optional<TwoColours> twoColours;
        if (entries == 2 && width == frameWidth && height == frameHeight)
            twoColours = TwoColours{palette[0], palette[1]};

        sink.Begin(width, height, twoColours);
        std::vector<Colour> colours(std::size_t(width), clWhite);
        for (int y = 0; y < height; ++y)
            if ((y < top || y >= top + frameHeight) && sink.WantsRow(y))
                sink.TakeRow(y, colours.data(), 0, 1);
        std::vector<GifPixelType> line(static_cast<std::size_t>(frameWidth));
        auto readLine = [&](int frameRow) {
            if (DGifGetLine(gif, line.data(), int(frameWidth)) == GIF_ERROR)
                return false;
            const int y = top + frameRow;
            if (sink.WantsRow(y)) {
                for (int x = 0; x < frameWidth; ++x)
                    colours[std::size_t(left + x)] = palette[line[std::size_t(x)]];
                sink.TakeRow(y, colours.data(), 0, 1);
            }
            return true;
        };
        if (frame.Interlace) {
            for (int pass = 0; pass < 4; ++pass)
                for (int row = kPassStart[pass]; row < frameHeight; row += kPassStep[pass])
                    if (!readLine(row))
                        return fail();
        } else {
            for (int row = 0; row < frameHeight; ++row)
                if (!readLine(row))
                    return fail();
        }
        decoded = true;
    }
    if (!decoded)
        return NotValidMessage(kKind, Reason(D_GIF_ERR_NO_IMAG_DSCR));
    return {};
}

} // namespace rastrel
