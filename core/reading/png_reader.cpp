// PNG through libspng: its progressive decoding hands over one row at a time (for interlaced
// files each pass's rows, with the pixels already at their final places), so no whole
// picture is ever held.
#include "core/reading/png_reader.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <spng.h>

#include "core/reading/byte_stream.h"

namespace rastrel {

namespace {

constexpr const char* kKind = "PNG";
// Text, colour profiles and the like are not used, but libspng keeps what it reads of them:
// this bounds that (the pixel data is streamed and not counted).
constexpr std::size_t kChunkLimit = 8 * 1024 * 1024;
constexpr std::size_t kCacheLimit = 8 * 1024 * 1024;

// Adam7: where the pixels of each pass lie in a row.
constexpr int kPassStart[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int kPassStep[7] = {8, 8, 4, 4, 2, 2, 1};

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

struct Input {
    explicit Input(const ByteSource& bytes) : stream(bytes) {}
    ByteStream stream;
    // libspng shrugs off a file that ends inside the end chunk's checksum: a cut file must
    // not pass for whole, so every short read is remembered.
    bool cut = false;
};

int ReadFromStream(spng_ctx*, void* user, void* destination, std::size_t length)
{
    auto* input = static_cast<Input*>(user);
    if (input->stream.Read(static_cast<std::uint8_t*>(destination), length) == length)
        return 0;
    input->cut = true;
    return SPNG_IO_EOF;
}

std::string Reason(int code)
{
    switch (code) {
    case SPNG_IO_EOF:
    case SPNG_EOF:
        return kEndsTooEarly;
    case SPNG_ESIGNATURE:
        return "not a PNG file";
    case SPNG_ECHUNK_CRC:
        return "CRC mismatch";
    default:
        return spng_strerror(code);
    }
}

Colour PaletteColour(const spng_plte& plte, const spng_trns* trns, std::uint32_t index, Colour background)
{
    const spng_plte_entry& e = plte.entries[index];
    const std::uint32_t alpha = trns && index < trns->n_type3_entries ? trns->type3_alpha[index] : 255;
    return LaidOn(e.red, e.green, e.blue, alpha, background);
}

// A one-bit grey picture, or a palette of two entries: black-and-white line art, which keeps
// its thin lines when shrunk. Asking for the chunks reads up to the pixels: a fault on the
// way is returned in `error`.
std::optional<TwoColours> TwoColoursOf(spng_ctx* ctx, const spng_ihdr& ihdr, Colour background, int& error)
{
    spng_trns trns{};
    error = spng_get_trns(ctx, &trns);
    const bool hasTrns = error == 0;
    if (error == SPNG_ECHUNKAVAIL)
        error = 0;
    if (error)
        return std::nullopt;
    if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE && ihdr.bit_depth == 1) {
        TwoColours two{clBlack, clWhite};
        if (hasTrns)
            (trns.gray & 1 ? two.second : two.first) = background;
        return two;
    }
    if (ihdr.color_type != SPNG_COLOR_TYPE_INDEXED)
        return std::nullopt;
    spng_plte plte{};
    error = spng_get_plte(ctx, &plte);
    if (error || plte.n_entries != 2)
        return std::nullopt;
    return TwoColours{PaletteColour(plte, hasTrns ? &trns : nullptr, 0, background),
                      PaletteColour(plte, hasTrns ? &trns : nullptr, 1, background)};
}

// How rows come out of libspng. Photos (8-bit grey, grey and alpha, RGB, RGBA) are taken as
// the file stores them, which spares the library a copy into another layout for every row
// while only the sampled ones are ever looked at; everything else comes widened to RGBA.
struct RowFormat {
    int format = SPNG_FMT_RGBA8;
    int channels = 4;
    bool sixteen = false;
    int key[3] = {-1, -1, -1}; // the transparent colour of an 8-bit grey or RGB picture
    Colour background;

    RowFormat(const spng_ihdr& ihdr, const spng_trns* trns, Colour ground) : background(ground)
    {
        if (ihdr.bit_depth == 16) {
            format = SPNG_FMT_RGBA16;
            sixteen = true;
            return;
        }
        if (ihdr.bit_depth != 8 || ihdr.color_type == SPNG_COLOR_TYPE_INDEXED)
            return;
        format = SPNG_FMT_PNG;
        switch (ihdr.color_type) {
        case SPNG_COLOR_TYPE_GRAYSCALE:
            channels = 1;
            if (trns)
                key[0] = key[1] = key[2] = trns->gray;
            break;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
            channels = 2;
            break;
        case SPNG_COLOR_TYPE_TRUECOLOR:
            channels = 3;
            if (trns) {
                key[0] = trns->red;
                key[1] = trns->green;
                key[2] = trns->blue;
            }
            break;
        default:
            channels = 4;
            break;
        }
    }

    std::size_t PixelBytes() const { return sixteen ? 8 : std::size_t(channels); }

    Colour ColourAt(const std::uint8_t* row, int x) const
    {
        const std::uint8_t* p = row + PixelBytes() * std::size_t(x);
        if (sixteen) {
            std::uint16_t q[4];
            std::memcpy(q, p, sizeof q);
            // The background's 8-bit channels stretched to 16 bits: 255 becomes 65535.
            return MakeColour(Widen16(LaidOn(q[0], q[3], RedOf(background) * 257u, 65535)),
                              Widen16(LaidOn(q[1], q[3], GreenOf(background) * 257u, 65535)),
                              Widen16(LaidOn(q[2], q[3], BlueOf(background) * 257u, 65535)));
        }
        std::uint32_t r, g, b, a = 255;
        switch (channels) {
        case 1:
            r = g = b = p[0];
            break;
        case 2:
            r = g = b = p[0];
            a = p[1];
            break;
        case 3:
            r = p[0];
            g = p[1];
            b = p[2];
            break;
        default:
            r = p[0];
            g = p[1];
            b = p[2];
            a = p[3];
            break;
        }
        if (int(r) == key[0] && int(g) == key[1] && int(b) == key[2])
            return background;
        if (a == 255)
            return MakeColour(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
        return LaidOn(r, g, b, a, background);
    }
};

} // namespace

Status ReadPng(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes, Colour background)
{
    // Every chunk's CRC is checked, the image data's included, so the zlib stream's own
    // checksum adds no safety; skipping it saves a pass over 36 MB for a 4000 x 3000 photo.
    std::unique_ptr<spng_ctx, ContextFree> owner(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    spng_ctx* ctx = owner.get();
    if (!ctx)
        return Error::NotValid(kKind, spng_strerror(SPNG_EMEM));
    Input input(bytes);
    spng_set_png_stream(ctx, ReadFromStream, &input);
    spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_chunk_limits(ctx, kChunkLimit, kCacheLimit);

    spng_ihdr ihdr{};
    if (const int r = spng_get_ihdr(ctx, &ihdr))
        return Error::NotValid(kKind, Reason(r));
    // Counted as RGBA, of 8 or 16 bits, whatever the file's own layout.
    const std::uint64_t rgbaBits = ihdr.bit_depth == 16 ? 64 : 32;
    const Result<CheckedSize> size = CheckPicture(PictureHeader{kKind, ihdr.width, ihdr.height, rgbaBits}, maxBytes);
    if (!size)
        return size.Failure();
    const int width = size->Width();

    int error = 0;
    const std::optional<TwoColours> twoColours = TwoColoursOf(ctx, ihdr, background, error);
    if (error)
        return Error::NotValid(kKind, Reason(error));
    spng_trns trns{};
    const RowFormat rows(ihdr, spng_get_trns(ctx, &trns) == 0 ? &trns : nullptr, background);
    if (const int r = spng_decode_image(ctx, nullptr, 0, rows.format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return Error::NotValid(kKind, Reason(r));

    std::vector<std::uint8_t> row(std::size_t(width) * rows.PixelBytes());
    std::vector<Colour> colours(static_cast<std::size_t>(width));
    sink.Begin(*size, twoColours);
    int r = 0;
    for (;;) {
        spng_row_info info{};
        r = spng_get_row_info(ctx, &info);
        if (r)
            break;
        r = spng_decode_row(ctx, row.data(), row.size());
        if (r && r != SPNG_EOI)
            break;
        const int y = int(info.row_num);
        const int start = ihdr.interlace_method ? kPassStart[info.pass] : 0;
        const int step = ihdr.interlace_method ? kPassStep[info.pass] : 1;
        if (sink.WantsRow(y)) {
            for (int x = start; x < width; x += step)
                colours[std::size_t(x)] = rows.ColourAt(row.data(), x);
            sink.TakeRow(y, colours.data(), start, step);
        }
        if (r == SPNG_EOI)
            break;
    }
    if (r != SPNG_EOI)
        return Error::NotValid(kKind, Reason(r));
    // The chunks after the pixels, up to the end chunk: a cut or damaged file is refused
    // even when every row came out.
    if (const int end = spng_decode_chunks(ctx))
        return Error::NotValid(kKind, Reason(end));
    if (input.cut)
        return Error::NotValid(kKind, Reason(SPNG_IO_EOF));
    return {};
}

} // namespace rastrel
