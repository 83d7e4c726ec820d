/*
 * Turns a formula for pixel values into PNG, JPEG and GIF pictures and checks how they convert.
 * MakePng and MakeGif encode the samples and, in the same loop, note the colour a reader should
 * see, white for a transparent pixel; MakeJpeg returns the bytes alone. ExpectSameAsBitmap writes
 * the noted colours as a bitmap, runs both pictures through FrameOf with equal settings and
 * compares the texts. The size passed to it must match the fixture's colours, which for a GIF
 * cover the whole screen.
 */
#include "kind_cases.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "bmp_builder.h"
#include "tests/core/support/error_of.h"

using rastrel::Colour;
using rastrel::ConversionSettings;
using rastrel::MakeColour;
using rastrel::PictureKind;

namespace kinds {

namespace {

// Channel c of the test scene at (x, y), at a depth whose largest value is `maximum`: bands
// of every level at different angles per channel, so that sampling mistakes show.
std::uint16_t Scene(int x, int y, int c, std::uint32_t maximum)
{
    // v runs from 0 to 30, so scaling by maximum + 1 and dividing by 31 stays within maximum. At
    // (1, 2) channel 0 has v = 11, giving 90 of 255 or 0 of 1; channel 1 has v = 22, giving 181 or
    // 1.
    const std::uint32_t v = std::uint32_t((x * (5 + 2 * c) + y * (3 + c) + c * 7) % 31);
    return std::uint16_t(std::uint64_t(v) * (maximum + 1) / 31);
}
bool SceneTransparent(int x, int y)
{
    // 3 and 7 share no factor, so seven neighbouring pixels of a row hold exactly one transparent
    // one.
    return (x * 3 + y) % 7 == 0;
}

std::uint8_t Widened(std::uint32_t sample, int depth)
{
    // Both ends of the range come out exact: at 4 bits 0 stays 0, 7 becomes 119 and 15 becomes
    // 255.
    const std::uint32_t maximum = (1u << depth) - 1;
    return std::uint8_t(sample * 255 / maximum);
}

} // namespace

Bytes Fixture::AsBitmap(int width, int height) const
{
    return twoColour ? testbmp::OneBit(width, height, ink, colour0, colour1) : testbmp::Rgb24(width, height, colours);
}

std::vector<Colour> Palette(std::size_t entries)
{
    if (entries == 2)
        return {MakeColour(90, 10, 30), MakeColour(255, 250, 200)};
    std::vector<Colour> palette;
    // 37 is odd, so the first channel differs for every i below 256 and no two entries are equal.
    for (std::size_t i = 0; i < entries; ++i)
        palette.push_back(
            MakeColour(std::uint8_t(i * 37 % 256), std::uint8_t(255 - i * 91 % 256), std::uint8_t(i * 53 % 256)));
    return palette;
}

Fixture MakePng(const PngCase& c, int width, int height)
{
    fixtures::PngFields png;
    png.width = width;
    png.height = height;
    png.colourType = c.colourType;
    png.bitDepth = c.depth;
    png.interlaced = c.interlaced;
    Fixture f;
    const std::uint32_t maximum = (1u << c.depth) - 1;
    const bool alpha = c.colourType == 4 || c.colourType == 6;
    // Depth 8 gets 16 entries, as depth 4 does, so its indexes stay below 16.
    const std::size_t entries = c.colourType == 3 ? std::size_t(1) << std::min(c.depth, 4) : 0;
    if (c.colourType == 3)
        png.palette = Palette(entries == 2 ? 2 : entries);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A clear pixel keeps its scene samples in the file and only its alpha is 0, so a
            // reader that ignores alpha misses the expected white.
            const bool clear = alpha && SceneTransparent(x, y);
            switch (c.colourType) {
            case 0:
            case 4: {
                const std::uint16_t g = Scene(x, y, 0, maximum);
                png.samples.push_back(g);
                const std::uint8_t w = Widened(g, c.depth);
                f.colours.push_back(clear ? rastrel::clWhite : MakeColour(w, w, w));
                f.ink.push_back(g ? 1 : 0);
                break;
            }
            case 2:
            case 6: {
                std::uint8_t w[3];
                for (int ch = 0; ch < 3; ++ch) {
                    png.samples.push_back(Scene(x, y, ch, maximum));
                    w[ch] = Widened(png.samples.back(), c.depth);
                }
                f.colours.push_back(clear ? rastrel::clWhite : MakeColour(w[0], w[1], w[2]));
                break;
            }
            case 3: {
                const std::uint16_t index = Scene(x, y, 1, std::uint32_t(png.palette.size() - 1));
                png.samples.push_back(index);
                f.colours.push_back(png.palette[index]);
                f.ink.push_back(index);
                break;
            }
            }
            if (alpha)
                png.samples.push_back(std::uint16_t(clear ? 0 : maximum));
        }
    // Only these cases are compared with a one-bit bitmap, where ink values 0 and 1 select colour0
    // and colour1.
    if (c.colourType == 0 && c.depth == 1) {
        f.twoColour = true;
        f.colour0 = rastrel::clBlack;
        f.colour1 = rastrel::clWhite;
    } else if (c.colourType == 3 && png.palette.size() == 2) {
        f.twoColour = true;
        f.colour0 = png.palette[0];
        f.colour1 = png.palette[1];
    }
    f.bytes = fixtures::EncodePng(png);
    return f;
}

Bytes MakeJpeg(const JpegCase& c)
{
    fixtures::JpegFields jpeg = c.layout;
    // Dividing the coordinates holds each scene value over a block 3 pixels wide and 2 high.
    for (int y = 0; y < jpeg.height; ++y)
        for (int x = 0; x < jpeg.width; ++x)
            for (int ch = 0; ch < jpeg.components; ++ch)
                jpeg.samples.push_back(std::uint8_t(Scene(x / 3, y / 2, ch, 255)));
    return fixtures::EncodeJpeg(jpeg);
}

Fixture MakeGif(const GifCase& c)
{
    fixtures::GifFields gif = c.layout;
    gif.palette = Palette(16);
    Fixture f;
    f.colours.assign(std::size_t(gif.screenWidth * gif.screenHeight), rastrel::clWhite);
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x) {
            const std::uint8_t index = std::uint8_t(Scene(x, y, 2, 15));
            gif.indexes.push_back(index);
            // On the 46-wide screen with left 6 and top 4, the frame's first pixel lands at 4 * 46
            // + 6 = 190.
            f.colours[std::size_t((y + gif.top) * gif.screenWidth + x + gif.left)] =
                index == gif.transparent ? rastrel::clWhite : gif.palette[index];
        }
    f.bytes = fixtures::EncodeGif(gif);
    return f;
}

std::size_t GifImageAt(const GifCase& c)
{
    // 61 without transparency and 69 with it, as long as EncodeGif writes no other block before
    // the first frame.
    return 6 + 7 + 3 * 16 + (c.layout.transparent >= 0 ? 8 : 0);
}

ConversionSettings SettingsFor(const Frame& f)
{
    ConversionSettings s;
    s.width = f.width;
    s.height = f.height;
    s.threshold = f.threshold;
    s.invert = f.invert;
    return s;
}

std::string FrameOf(const Bytes& bytes, PictureKind kind, const ConversionSettings& settings)
{
    const auto c = fixtures::Convert(bytes, kind, settings);
    if (!c)
        return "error: " + ErrorOf(c);
    return fixtures::FrameText(c->frame);
}

// The fixture as the kind and as a bitmap must give the same frame at every size and cut.
void ExpectSameAsBitmap(const Fixture& f, PictureKind kind, int width, int height)
{
    const Bytes bitmap = f.AsBitmap(width, height);
    int varied = 0;
    for (const Frame& frame : kFrames) {
        const ConversionSettings settings = SettingsFor(frame);
        const std::string expected = FrameOf(bitmap, PictureKind::Bmp, settings);
        // Stops here if the bitmap itself fails, since two equal error texts would otherwise count
        // as equal frames.
        ASSERT_EQ(expected.find("error"), std::string::npos) << expected;
        EXPECT_EQ(FrameOf(f.bytes, kind, settings), expected) << frame.width << "x" << frame.height;
        // Counts the frames with both set and clear pixels, because frames of one colour could
        // match even when a reader misplaces its samples.
        varied += expected.find('#') != std::string::npos && expected.find('.') != std::string::npos;
    }
    EXPECT_GE(varied, 3) << "the scene should not cut to a single colour";
}

} // namespace kinds
