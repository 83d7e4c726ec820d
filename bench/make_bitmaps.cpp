// Writes large test pictures for the benchmark.
//   make_bitmaps FOLDER 1|8|24 WIDTH HEIGHT   bitmaps: pal1_WxH.bmp, pal8_WxH.bmp, rgb24_WxH.bmp
//   make_bitmaps FOLDER png|jpg WIDTH HEIGHT  photo-like pictures: photo_WxH.png, photo_WxH.jpg
// The photos are written a row at a time, so even 8000 x 6000 needs little memory.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if RASTREL_PICTURE_KINDS
#include <jpeglib.h>
#include <spng.h>
#endif

namespace {

// Appends the low `bytes` bytes of v, lowest first, the byte order of bitmap headers: Put(header,
// 40, 4) adds 28 00 00 00 in hex.
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

int WriteBitmap(const std::string& folder, int bits, std::uint32_t width, std::uint32_t height)
{
    // Palette entries: 2 for 1 bit, 256 for 8 bits, none for 24 bits, where pixels hold their own
    // colour.
    const std::uint32_t colours = bits <= 8 ? (1u << bits) : 0;
    // Bytes in a row, rounded up to a multiple of four as the format demands. A 1-bit row of 84
    // pixels gives (84 + 31) / 32 = 3 words, so 12 bytes.
    const std::uint32_t stride = (width * std::uint32_t(bits) + 31) / 32 * 4;
    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry: 62 for 1 bit, 1078 for 8 bits, 54 for 24 bits.
    const std::uint32_t offset = 54 + colours * 4;

    std::vector<std::uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    Put(header, offset + stride * height, 4);
    Put(header, 0, 4);
    Put(header, offset, 4);
    Put(header, 40, 4);
    Put(header, width, 4);
    // A positive height means rows are stored bottom up, so y = 0 in the loop below is the
    // picture's lowest row.
    Put(header, height, 4);
    Put(header, 1, 2);
    Put(header, std::uint32_t(bits), 2);
    Put(header, 0, 4);
    Put(header, stride * height, 4);
    Put(header, 2835, 4);
    Put(header, 2835, 4);
    Put(header, colours, 4);
    Put(header, 0, 4);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // A grey ramp: index 1 of two is white (255), while with 256 entries each index is its own
        // grey level.
        const std::uint8_t g = std::uint8_t(colours == 2 ? i * 255 : i);
        Put(header, std::uint32_t(g) | (std::uint32_t(g) << 8) | (std::uint32_t(g) << 16), 4);
    }

    const std::string name = folder + "/" +
                             (bits == 24  ? "rgb24"
                              : bits == 8 ? "pal8"
                                          : "pal1") +
                             "_" + std::to_string(width) + "x" + std::to_string(height) + ".bmp";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) {
        std::perror(name.c_str());
        return 1;
    }
    std::fwrite(header.data(), 1, header.size(), file);
    std::vector<std::uint8_t> row(stride);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The 1-bit branch only sets bits, so without clearing, the previous row's pixels would
        // remain.
        std::fill(row.begin(), row.end(), 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            // Concentric rings with a diagonal gradient: detail at every scale.
            const std::uint32_t dx = x > width / 2 ? x - width / 2 : width / 2 - x;
            // Like dx, subtracts the smaller from the larger, because an unsigned difference
            // cannot go below zero.
            const std::uint32_t dy = y > height / 2 ? y - height / 2 : height / 2 - y;
            // The cast keeps the low eight bits, and that wrapping makes the rings. For width 160,
            // dx = 20, dy = 0 and x + y = 160: 400 / 11 = 36, and 36 ^ 10 = 46.
            const std::uint8_t v = std::uint8_t(((dx * dx + dy * dy) / (width / 16 + 1)) ^ ((x + y) >> 4));
            if (bits == 24) {
                // The format stores blue, green, red in that order.
                row[3 * x] = v;
                row[3 * x + 1] = std::uint8_t(v ^ 0x55);
                row[3 * x + 2] = std::uint8_t(255 - v);
            } else if (bits == 8) {
                row[x] = v;
            } else if (v & 0x80) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] = std::uint8_t(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
    std::printf("%s\n", name.c_str());
    return 0;
}

#if RASTREL_PICTURE_KINDS

// One RGB row of a photo-like scene: soft light and shade over the whole frame, a few edges,
// and sensor-like noise, so that it compresses as a photo does (neither flat nor random).
void PhotoRow(std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t& seed, std::uint8_t* rgb)
{
    // Coordinates are fractions of the frame, so the scene keeps its composition at any size and
    // only gains pixels.
    const double fy = double(y) / height;
    for (std::uint32_t x = 0; x < width; ++x) {
        const double fx = double(x) / width;
        const double r = std::hypot(fx - 0.6, fy - 0.4);
        double v = 120 + 70 * std::cos(r * 9) + 30 * std::sin(fx * 23 + fy * 7);
        if (fx > 0.2 && fx < 0.35 && fy > 0.3)
            v -= 80; // a dark post
        for (int c = 0; c < 3; ++c) {
            // Unsigned arithmetic wraps modulo 2^32. The seed belongs to the caller and carries on
            // from row to row, so the noise depends on rows being made in order.
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, centred here to -7.5 to 7.5; the low bits of such a
            // generator repeat after short periods.
            const double noise = double(seed >> 28) - 7.5;
            const double channel = v * (0.8 + 0.15 * c) + 20 * std::sin(fx * (5 + c) * 3) + noise;
            // Clamped before the cast: the post can take v from 20 down to -60, which would
            // otherwise wrap to a bright value.
            rgb[3 * x + std::uint32_t(c)] = std::uint8_t(std::lround(std::fmin(255, std::fmax(0, channel))));
        }
    }
}

int WritePhoto(const std::string& folder, bool png, std::uint32_t width, std::uint32_t height)
{
    const std::string name =
        folder + "/photo_" + std::to_string(width) + "x" + std::to_string(height) + (png ? ".png" : ".jpg");
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) {
        std::perror(name.c_str());
        return 1;
    }
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    // A fixed start makes the pixels repeatable, and equal for PNG and JPEG of the same size
    // before compression.
    std::uint32_t seed = 12345;
    if (png) {
        spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
        spng_set_png_file(ctx, file);
        spng_ihdr ihdr{};
        ihdr.width = width;
        ihdr.height = height;
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
        spng_set_ihdr(ctx, &ihdr);
        // Progressive mode only prepares the encoder here; the rows follow one by one, and the
        // finalize flag completes the file after the last.
        int error = spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
        for (std::uint32_t y = 0; y < height && !error; ++y) {
            PhotoRow(y, width, height, seed, row.data());
            error = spng_encode_row(ctx, row.data(), row.size());
        }
        spng_ctx_free(ctx);
        // The last row returns SPNG_EOI, which is the normal end and not a failure.
        if (error && error != SPNG_EOI) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), spng_strerror(error));
            std::fclose(file);
            return 1;
        }
    } else {
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr errors{};
        // The standard handler prints the error and exits the process, which is why the calls
        // below have no result checks. It must be set before the compressor is created.
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, file);
        cinfo.image_width = width;
        cinfo.image_height = height;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // Derives its settings from the input colour space, so that is set first; the quality call
        // then adjusts these defaults.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        for (std::uint32_t y = 0; y < height; ++y) {
            PhotoRow(y, width, height, seed, row.data());
            JSAMPROW p = row.data();
            jpeg_write_scanlines(&cinfo, &p, 1);
        }
        // Writes out what is still buffered, so it has to come before the file is closed.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
    }
    std::fclose(file);
    std::printf("%s\n", name.c_str());
    return 0;
}

#endif

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_bitmaps FOLDER 1|8|24|png|jpg WIDTH HEIGHT\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string kind = argv[2];
    const std::uint32_t width = std::uint32_t(std::atoi(argv[3]));
    const std::uint32_t height = std::uint32_t(std::atoi(argv[4]));
    // Both names are recognised in every build, so one without the libraries says why it cannot
    // write them.
    if (kind == "png" || kind == "jpg") {
#if RASTREL_PICTURE_KINDS
        return WritePhoto(folder, kind == "png", width, height);
#else
        std::fprintf(stderr, "make_bitmaps: built without PNG and JPEG\n");
        return 1;
#endif
    }
    return WriteBitmap(folder, std::atoi(kind.c_str()), width, height);
}
