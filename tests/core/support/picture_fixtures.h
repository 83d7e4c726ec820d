#pragma once
// Builds small PNG, JPEG and GIF files in memory with the libraries' own encoders, so that
// every colour type, bit depth and layout can be tried without a folder of sample files.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/byte_source.h"
#include "core/frame/colour.h"
#include "core/converting/frame_conversion.h"

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

struct PngFields {
    int width = 1;
    int height = 1;
    int colourType = 0; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint16_t> samples;     // channels of each pixel, row by row
    std::vector<rastrel::Colour> palette;   // colour type 3
    std::vector<std::uint8_t> paletteAlpha; // tRNS of a palette
    int greyKey = -1;                       // tRNS of a grey picture
    std::array<int, 3> rgbKey{-1, -1, -1};  // tRNS of an RGB picture
};
Bytes EncodePng(const PngFields& png);

struct JpegFields {
    int width = 1;
    int height = 1;
    int components = 3; // 1 grey, 3 colour
    int lumaH = 2;      // luma (or grey) sampling factors: 2 x 2 is 4:2:0, 2 x 1 is 4:2:2, 1 x 1 is 4:4:4
    int lumaV = 2;
    bool progressive = false;
    int quality = 90;
    std::vector<std::uint8_t> samples{}; // components of each pixel, row by row
};
Bytes EncodeJpeg(const JpegFields& jpeg);
// Every row of a JPEG as the library decodes it without skipping, as colours.
std::vector<rastrel::Colour> DecodeJpegFully(const Bytes& jpeg, int& width, int& height);

struct GifFields {
    int screenWidth = 1;
    int screenHeight = 1;
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool interlaced = false;
    int transparent = -1;
    int frames = 1;                         // later frames repeat the first, inverted
    std::vector<rastrel::Colour> palette{}; // 2, 4, 8 ... 256 entries
    std::vector<std::uint8_t> indexes{};    // width x height, row by row
};
Bytes EncodeGif(const GifFields& gif);

// A frame of an animation: where it lies on the screen, how it is drawn and how long it shows.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<std::uint8_t> indexes;    // width x height, row by row
    std::vector<rastrel::Colour> palette; // a local colour table; empty: the global one
    int transparent = -1;
    int disposal = 0;    // 0 unspecified, 1 none, 2 background, 3 previous
    int delay = 0;       // hundredths of a second
    bool control = true; // a graphic control block before the frame
    bool interlaced = false;
};
struct GifAnimation {
    int screenWidth = 1;
    int screenHeight = 1;
    std::vector<rastrel::Colour> palette; // the global colour table; empty: none
    std::vector<GifFrame> frames;
};
Bytes EncodeAnimation(const GifAnimation& gif);

// Converts bytes of a known kind, as the converter would.
inline rastrel::Result<rastrel::ConvertedPicture> Convert(const Bytes& bytes, rastrel::PictureKind kind,
                                                          const rastrel::ConversionSettings& settings = {})
{
    return rastrel::ConvertPictureBytes(std::make_shared<rastrel::MemorySource>(bytes), kind, settings);
}

// The frame as text, one line a row, '#' for a set pixel, for readable failures.
inline std::string FrameText(const rastrel::Frame& frame)
{
    std::string text;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x)
            text += frame.ReadPixel(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

inline int SetPixels(const rastrel::Frame& frame)
{
    int n = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            n += frame.ReadPixel(x, y);
    return n;
}

} // namespace fixtures
