#include "core/writing/bitmap_writer.h"

#include <cstdint>

namespace rastrel {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 2 * 4;
constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 dots per inch, the window's resolution

void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFFu);
    out += static_cast<char>((value >> 8) & 0xFFu);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

} // namespace

std::string EncodeBitmap(const Frame& frame)
{
    const auto width = std::uint32_t(frame.Width());
    const auto height = std::uint32_t(frame.Height());
    const std::uint32_t stride = (width + 31) / 32 * 4; // rows padded to whole 32-bit words
    const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
    const std::uint32_t imageSize = stride * height;

    std::string out;
    out.reserve(dataOffset + imageSize);
    out += "BM";
    Put32(out, dataOffset + imageSize);
    Put32(out, 0); // reserved
    Put32(out, dataOffset);

    Put32(out, kInfoHeaderSize);
    Put32(out, width);
    Put32(out, height); // positive: bottom-up
    Put16(out, 1);      // planes
    Put16(out, 1);      // bits per pixel
    Put32(out, 0);      // no compression
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 2); // colours used
    Put32(out, 2); // colours important

    Put32(out, 0x00000000); // entry 0: black (blue, green, red, reserved)
    Put32(out, 0x00FFFFFF); // entry 1: white

    for (int y = int(height) - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < int(width); ++x)
            if (!frame.ReadPixel(x, y)) // clear pixels take entry 1, white
                row[std::size_t(x / 8)] = static_cast<char>(row[std::size_t(x / 8)] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

} // namespace rastrel
