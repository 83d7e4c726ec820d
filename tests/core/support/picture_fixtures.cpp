/*
 * Encodes pictures described by plain field structs into byte vectors with libspng, libjpeg and
 * giflib, and decodes a JPEG back into colours for comparison. Each encoder follows its library's
 * fixed order: header and tables first, then pixel rows, then a closing call, after which the
 * bytes are complete. PNG and GIF errors are thrown as exceptions through Check and GifCheck. The
 * sample and index vectors must hold a value for every pixel and channel, as their sizes are not
 * checked here.
 */
#include "picture_fixtures.h"

#include <cstdio>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <spng.h>

namespace fixtures {

namespace {

// libspng returns 0 for success, so any other code becomes an exception naming the step that
// failed.
void Check(int code, const char* what)
{
    if (code)
        throw std::runtime_error(std::string(what) + ": " + spng_strerror(code));
}

// Grey and palette pictures both fall to the default: one sample a pixel, a level or an index.
int ChannelsOf(int colourType)
{
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

} // namespace

Bytes EncodePng(const PngFields& png)
{
    // The owner frees the context on every way out, including a throw from Check.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> owner(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_ctx* ctx = owner.get();
    // Makes libspng collect the file in memory of its own, which spng_get_png_buffer hands over at
    // the end.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = std::uint32_t(png.width);
    ihdr.height = std::uint32_t(png.height);
    ihdr.bit_depth = std::uint8_t(png.bitDepth);
    ihdr.color_type = std::uint8_t(png.colourType);
    ihdr.interlace_method = png.interlaced ? 1 : 0;
    Check(spng_set_ihdr(ctx, &ihdr), "ihdr");
    if (!png.palette.empty()) {
        spng_plte plte{};
        plte.n_entries = std::uint32_t(png.palette.size());
        // A PNG palette stores only red, green and blue; transparency of its entries travels in
        // the tRNS chunk below.
        for (std::size_t i = 0; i < png.palette.size(); ++i)
            plte.entries[i] = {rastrel::RedOf(png.palette[i]), rastrel::GreenOf(png.palette[i]),
                               rastrel::BlueOf(png.palette[i]), 255};
        Check(spng_set_plte(ctx, &plte), "plte");
    }
    // An empty vector or a key of -1 means not set, and with none set the chunk is left out. An
    // unset key turns into 65535 in its field, but the colour type decides which fields reach the
    // file.
    if (!png.paletteAlpha.empty() || png.greyKey >= 0 || png.rgbKey[0] >= 0) {
        spng_trns trns{};
        trns.n_type3_entries = std::uint32_t(png.paletteAlpha.size());
        for (std::size_t i = 0; i < png.paletteAlpha.size(); ++i)
            trns.type3_alpha[i] = png.paletteAlpha[i];
        trns.gray = std::uint16_t(png.greyKey);
        trns.red = std::uint16_t(png.rgbKey[0]);
        trns.green = std::uint16_t(png.rgbKey[1]);
        trns.blue = std::uint16_t(png.rgbKey[2]);
        Check(spng_set_trns(ctx, &trns), "trns");
    }
    // Rows in PNG's own packing: small samples packed from the high bit, 16-bit big-endian.
    const int channels = ChannelsOf(png.colourType);
    // Rounds up to whole bytes, since each PNG row starts on a byte: 37 one-bit samples take (37 +
    // 7) / 8 = 5 bytes.
    const std::size_t rowBytes = (std::size_t(png.width) * std::size_t(channels) * std::size_t(png.bitDepth) + 7) / 8;
    // The zero fill matters for the small depths, whose samples are combined into their bytes with
    // OR.
    Bytes image(rowBytes * std::size_t(png.height), 0);
    for (int y = 0; y < png.height; ++y) {
        std::uint8_t* row = image.data() + std::size_t(y) * rowBytes;
        for (int i = 0; i < png.width * channels; ++i) {
            const std::uint16_t v = png.samples[std::size_t(y * png.width * channels + i)];
            if (png.bitDepth == 16) {
                row[2 * i] = std::uint8_t(v >> 8);
                row[2 * i + 1] = std::uint8_t(v);
            } else if (png.bitDepth == 8) {
                row[i] = std::uint8_t(v);
            } else {
                // At depth 2, sample 5 starts at bit 10, so it goes into byte 1 shifted left by 8
                // - 2 - 2 = 4. A sample too large for its depth would spill into its neighbours.
                const int bit = i * png.bitDepth;
                row[bit / 8] = std::uint8_t(row[bit / 8] | (v << (8 - png.bitDepth - bit % 8)));
            }
        }
    }
    // Rows go in from top to bottom even for an interlaced picture, as libspng splits them into
    // passes itself. Finalizing writes the end chunk, without which the buffer cannot be fetched.
    Check(spng_encode_image(ctx, image.data(), image.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE), "encode");
    std::size_t size = 0;
    int error = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &size, &error));
    // Must come before the copy, as there is no buffer to read after an error.
    Check(error, "buffer");
    Bytes bytes(buffer, buffer + size);
    // The buffer now belongs to the caller and is not released with the context.
    std::free(buffer);
    return bytes;
}

Bytes EncodeJpeg(const JpegFields& jpeg)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from null and 0 lets libjpeg allocate and grow the buffer; the final pointer and
    // size are stored by jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(jpeg.width);
    cinfo.image_height = JDIMENSION(jpeg.height);
    cinfo.input_components = jpeg.components;
    cinfo.in_color_space = jpeg.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also overwrite
    // quality, sampling and scan settings, so those follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, jpeg.quality, TRUE);
    // A grey file may carry sampling factors too; the decoder's row groups follow them.
    cinfo.comp_info[0].h_samp_factor = jpeg.lumaH;
    // Component 0 is luma once RGB has been converted, and the chroma components keep the default
    // 1 x 1. Luma at 2 x 2 therefore halves chroma both ways.
    cinfo.comp_info[0].v_samp_factor = jpeg.lumaV;
    if (jpeg.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(jpeg.width) * std::size_t(jpeg.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, though compression only reads the samples.
        // jpeg_write_scanlines advances next_scanline, which moves the row and ends the loop.
        auto* row = const_cast<JSAMPLE*>(jpeg.samples.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor leaves the output buffer alone, so it is copied here and then
    // freed by hand.
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

std::vector<rastrel::Colour> DecodeJpegFully(const Bytes& jpeg, int& width, int& height)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header, which picks a default, and starting, which fixes the output
    // size and component count. Grey stays at one component and everything else becomes RGB.
    cinfo.out_color_space = cinfo.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = int(cinfo.output_width);
    height = int(cinfo.output_height);
    const int n = cinfo.output_components;
    std::vector<JSAMPLE> row(std::size_t(width) * std::size_t(n));
    std::vector<rastrel::Colour> colours;
    // jpeg_read_scanlines advances output_scanline, and the single row buffer is reused, so its
    // colours are taken before the next read.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&cinfo, &p, 1);
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* s = row.data() + x * n;
            colours.push_back(n == 1 ? rastrel::MakeColour(s[0], s[0], s[0]) : rastrel::MakeColour(s[0], s[1], s[2]));
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return colours;
}

namespace {

// giflib's output callback: UserData is the Bytes given to EGifOpen, and returning the full length
// reports that everything was written.
int WriteToBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<Bytes*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

void GifCheck(int result, GifFileType* gif, const char* what)
{
    if (result == GIF_ERROR)
        throw std::runtime_error(std::string(what) + ": " + GifErrorString(gif->Error));
}

// A colour table of a power of two entries holding `colours`; null for none.
ColorMapObject* ColourTable(const std::vector<rastrel::Colour>& colours)
{
    if (colours.empty())
        return nullptr;
    // A GIF table has at least two entries and a power of two of them: 5 colours need 3 bits and
    // get a table of 8.
    int bits = 1;
    while ((1 << bits) < int(colours.size()))
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    for (std::size_t i = 0; i < colours.size(); ++i)
        map->Colors[i] = {rastrel::RedOf(colours[i]), rastrel::GreenOf(colours[i]), rastrel::BlueOf(colours[i])};
    return map;
}

// The rows of a frame in the order a file stores them.
std::vector<int> StoredRows(int height, bool interlaced)
{
    std::vector<int> order;
    // For height 10 the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. A pass that
    // starts beyond the height adds nothing.
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? start[pass] : 0; y < height; y += interlaced ? step[pass] : 1)
            order.push_back(y);
    return order;
}

} // namespace

Bytes EncodeGif(const GifFields& fields)
{
    Bytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToBytes, &error);
    if (!gif)
        throw std::runtime_error("EGifOpen failed");
    // Selects the version with extension blocks; it goes before the screen descriptor because that
    // call writes the file header.
    EGifSetGifVersion(gif, true);
    int bits = 1;
    while ((1 << bits) < int(fields.palette.size()))
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    for (std::size_t i = 0; i < fields.palette.size(); ++i)
        map->Colors[i] = {rastrel::RedOf(fields.palette[i]), rastrel::GreenOf(fields.palette[i]),
                          rastrel::BlueOf(fields.palette[i])};
    GifCheck(EGifPutScreenDesc(gif, fields.screenWidth, fields.screenHeight, bits, 0, map), gif, "screen");
    for (int frame = 0; frame < fields.frames; ++frame) {
        if (fields.transparent >= 0) {
            // The flag byte has only its transparency bit set, the next two bytes are a zero delay
            // and the last is the transparent index. The block governs just the frame after it, so
            // it is written again for each.
            const GifByteType control[4] = {1, 0, 0, GifByteType(fields.transparent)};
            GifCheck(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), gif, "extension");
        }
        GifCheck(
            EGifPutImageDesc(gif, fields.left, fields.top, fields.width, fields.height, fields.interlaced, nullptr),
            gif, "image");
        // giflib only records the interlace flag and writes lines as they come, so the rows must
        // be put in stored order here.
        std::vector<int> order;
        if (fields.interlaced) {
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < fields.height; y += step[pass])
                    order.push_back(y);
        } else {
            for (int y = 0; y < fields.height; ++y)
                order.push_back(y);
        }
        for (int y : order) {
            // A copy, because EGifPutLine takes a writable line and later frames change it.
            std::vector<GifPixelType> line(fields.indexes.begin() + y * fields.width,
                                           fields.indexes.begin() + (y + 1) * fields.width);
            // Mirrors the index within the table, so with 16 entries 5 becomes 10 and 0 becomes
            // 15. A reader that shows a later frame then gives a different picture.
            if (frame > 0)
                for (GifPixelType& p : line)
                    p = GifPixelType((1 << bits) - 1 - p);
            GifCheck(EGifPutLine(gif, line.data(), fields.width), gif, "line");
        }
    }
    GifFreeMapObject(map);
    // Closing writes the trailer and frees the giflib state, so bytes is complete only after this.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw std::runtime_error("EGifCloseFile failed");
    return bytes;
}

Bytes EncodeAnimation(const GifAnimation& animation)
{
    Bytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToBytes, &error);
    if (!gif)
        throw std::runtime_error("EGifOpen failed");
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = ColourTable(animation.palette);
    const int bits = global ? global->BitsPerPixel : 8;
    GifCheck(EGifPutScreenDesc(gif, animation.screenWidth, animation.screenHeight, bits, 0, global), gif, "screen");
    // giflib made its own copy for the screen, so this one can go at once.
    GifFreeMapObject(global);
    for (const GifFrame& frame : animation.frames) {
        // Without a control block the frame's disposal, delay and transparent index are not
        // written at all.
        if (frame.control) {
            GraphicsControlBlock control{};
            control.DisposalMode = frame.disposal;
            control.DelayTime = frame.delay;
            // -1 is giflib's own value for no transparent colour, so the default leaves the
            // transparency flag clear.
            control.TransparentColor = frame.transparent;
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            GifCheck(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), gif, "extension");
        }
        ColorMapObject* local = ColourTable(frame.palette);
        // giflib drops the previous frame's table without freeing it when a frame has none.
        if (!local && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            // Cleared so that giflib holds no pointer to the freed table.
            gif->Image.ColorMap = nullptr;
        }
        GifCheck(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local), gif,
                 "image");
        GifFreeMapObject(local);
        for (int y : StoredRows(frame.height, frame.interlaced)) {
            // Indexes are stored from top to bottom whatever the interlacing; y picks the source
            // row and only the writing order changes.
            std::vector<GifPixelType> line(frame.indexes.begin() + y * frame.width,
                                           frame.indexes.begin() + (y + 1) * frame.width);
            GifCheck(EGifPutLine(gif, line.data(), frame.width), gif, "line");
        }
    }
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw std::runtime_error("EGifCloseFile failed");
    return bytes;
}

} // namespace fixtures
