// Writes large test bitmaps for the benchmark: rgb24_WxH.bmp, pal8_WxH.bmp, pal1_WxH.bmp.
// usage: make_bitmaps FOLDER BITS WIDTH HEIGHT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_bitmaps FOLDER BITS WIDTH HEIGHT\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int bits = std::atoi(argv[2]);
    const std::uint32_t width = std::uint32_t(std::atoi(argv[3]));
    const std::uint32_t height = std::uint32_t(std::atoi(argv[4]));
    const std::uint32_t colours = bits <= 8 ? (1u << bits) : 0;
    const std::uint32_t stride = (width * std::uint32_t(bits) + 31) / 32 * 4;
    const std::uint32_t offset = 54 + colours * 4;

    std::vector<std::uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    Put(header, offset + stride * height, 4);
    Put(header, 0, 4);
    Put(header, offset, 4);
    Put(header, 40, 4);
    Put(header, width, 4);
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
        const std::uint8_t g = std::uint8_t(colours == 2 ? i * 255 : i);
        Put(header, std::uint32_t(g) | (std::uint32_t(g) << 8) | (std::uint32_t(g) << 16), 4);
    }

    const std::string name = folder + "/" + (bits == 24 ? "rgb24" : bits == 8 ? "pal8" : "pal1") + "_" +
                             std::to_string(width) + "x" + std::to_string(height) + ".bmp";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) {
        std::perror(name.c_str());
        return 1;
    }
    std::fwrite(header.data(), 1, header.size(), file);
    std::vector<std::uint8_t> row(stride);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            // Concentric rings with a diagonal gradient: detail at every scale.
            const std::uint32_t dx = x > width / 2 ? x - width / 2 : width / 2 - x;
            const std::uint32_t dy = y > height / 2 ? y - height / 2 : height / 2 - y;
            const std::uint8_t v = std::uint8_t(((dx * dx + dy * dy) / (width / 16 + 1)) ^ ((x + y) >> 4));
            if (bits == 24) {
                row[3 * x] = v;
                row[3 * x + 1] = std::uint8_t(v ^ 0x55);
                row[3 * x + 2] = std::uint8_t(255 - v);
            } else if (bits == 8) {
                row[x] = v;
            } else if (v & 0x80) {
                row[x / 8] = std::uint8_t(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
    std::printf("%s\n", name.c_str());
    return 0;
}
