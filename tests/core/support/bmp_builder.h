#pragma once
// Builds small bitmap files in memory for tests from their header fields, so that a test can
// state exactly which bytes it changes. Offsets of the fields that tests patch are named below.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/reading/bmp_reader.h"
#include "tests/core/support/error_of.h"
#include "core/platform/byte_source.h"
#include "core/frame/colour.h"

namespace testbmp {

using Bytes = std::vector<std::uint8_t>;

// Offsets in a file with a 40-byte header.
constexpr std::size_t kOffBits = 10;
constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kPlanes = 26;
constexpr std::size_t kBitCount = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kClrUsed = 46;
constexpr std::size_t kTableStart = 54;

inline void Put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
inline void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

struct BmpFields {
    std::int32_t width = 1;
    std::int32_t height = 1; // negative: top-down
    int bitCount = 24;
    std::uint32_t compression = 0;
    std::vector<rastrel::Colour> palette{}; // written as B, G, R, 0
    std::vector<std::uint32_t> masks{};     // written after the header for bit fields
    Bytes pixels{};                         // exactly as stored, rows padded by the caller
};

inline Bytes Build(const BmpFields& s)
{
    Bytes b(kTableStart, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, kHeaderSize, 40);
    Put32(b, kWidth, std::uint32_t(s.width));
    Put32(b, kHeight, std::uint32_t(s.height));
    Put16(b, kPlanes, 1);
    Put16(b, kBitCount, std::uint32_t(s.bitCount));
    Put32(b, kCompression, s.compression);
    Put32(b, kClrUsed, std::uint32_t(s.palette.size()));
    for (std::uint32_t m : s.masks) {
        b.resize(b.size() + 4);
        Put32(b, b.size() - 4, m);
    }
    for (rastrel::Colour c : s.palette) {
        b.push_back(rastrel::BlueOf(c));
        b.push_back(rastrel::GreenOf(c));
        b.push_back(rastrel::RedOf(c));
        b.push_back(0);
    }
    Put32(b, kOffBits, std::uint32_t(b.size()));
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    Put32(b, 2, std::uint32_t(b.size()));
    return b;
}

// A top-down 24-bit picture from colours given row by row.
inline Bytes Rgb24(int width, int height, const std::vector<rastrel::Colour>& colours)
{
    BmpFields s;
    s.width = width;
    s.height = -height;
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    s.pixels.assign(stride * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const rastrel::Colour c = colours[std::size_t(y * width + x)];
            std::uint8_t* p = &s.pixels[std::size_t(y) * stride + 3 * std::size_t(x)];
            p[0] = rastrel::BlueOf(c);
            p[1] = rastrel::GreenOf(c);
            p[2] = rastrel::RedOf(c);
        }
    return Build(s);
}

// A top-down one-bit picture; `ink` holds 1 where the pixel takes palette entry 1.
inline Bytes OneBit(int width, int height, const std::vector<int>& ink, rastrel::Colour colour0,
                    rastrel::Colour colour1)
{
    BmpFields s;
    s.width = width;
    s.height = -height;
    s.bitCount = 1;
    s.palette = {colour0, colour1};
    const std::size_t stride = (std::size_t(width) + 31) / 32 * 4;
    s.pixels.assign(stride * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink[std::size_t(y * width + x)])
                s.pixels[std::size_t(y) * stride + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    return Build(s);
}

// A 2 x 2 picture, 24 bits, bottom-up: red green / blue white from the top.
inline Bytes Good2x2()
{
    BmpFields s{2, 2};
    // Bottom row first: blue, white; then the top row: red, green. Rows padded to 8 bytes.
    s.pixels = {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0};
    return Build(s);
}

inline rastrel::Result<rastrel::Picture> Decode(const Bytes& bytes)
{
    return rastrel::DecodeBitmap(std::make_shared<rastrel::MemorySource>(bytes));
}

inline rastrel::Picture MustDecode(const Bytes& bytes)
{
    rastrel::Result<rastrel::Picture> load = Decode(bytes);
    if (!load)
        throw std::runtime_error("fixture did not decode: " + ErrorOf(load));
    return *load;
}

inline rastrel::Colour PixelOf(const rastrel::Picture& picture, int x, int y)
{
    return picture.ColourAt(picture.RawRow(y), x);
}

} // namespace testbmp
