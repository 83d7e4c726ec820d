// Transparent pixels are laid on the chosen background, white or black, however the file says
// "transparent": alpha, a tRNS key or palette alpha, a GIF's transparent index, the screen a
// GIF frame leaves bare.
#include <gtest/gtest.h>

#include <algorithm>

#include "picture_fixtures.h"
#include "tests/core/support/error_of.h"

using fixtures::Bytes;
using rastrel::Colour;
using rastrel::ConversionSettings;
using rastrel::MakeColour;
using rastrel::PictureKind;

namespace {

// The first test asks for a frame of this same size, so each source pixel answers for one frame
// pixel and the expected text needs no scaling.
constexpr int kW = 16, kH = 8;
// The mark is a 4 x 4 square, columns 4 to 7 and rows 2 to 5; the upper bounds are excluded.
bool InMark(int x, int y)
{
    return x >= 4 && x < 8 && y >= 2 && y < 6;
}
// Bright enough to stay clear in the frame, yet not equal to white, so a white transparent key
// does not match the mark.
const Colour kLight = MakeColour(250, 250, 250);

// One encoded picture with the reader it is meant for; name only labels a failure.
struct Sample {
    std::string name;
    PictureKind kind;
    Bytes bytes;
    bool markSet; // the mark's own colour is dark
};

// A light mark on a transparent ground whose stored colour is white (or, where the ground is
// a tRNS key, the key), so that a reader that ignores the transparency shows a white ground.
std::vector<Sample> Samples()
{
    std::vector<Sample> samples;
    for (int depth : {8, 16}) {
        const std::uint16_t top = std::uint16_t((1u << depth) - 1);
        // The same brightness at either depth: 250 of 255, or 250 * 65535 / 255 = 64250 of 65535.
        const std::uint16_t light = std::uint16_t(250u * top / 255u);
        fixtures::PngFields rgba;
        rgba.width = kW;
        rgba.height = kH;
        rgba.colourType = 6;
        rgba.bitDepth = depth;
        // The copies are taken before any samples are added, so each variant starts with the
        // shared size and depth and an empty sample list.
        fixtures::PngFields greyAlpha = rgba;
        greyAlpha.colourType = 4;
        fixtures::PngFields greyKey = rgba;
        greyKey.colourType = 0;
        greyKey.greyKey = top;
        fixtures::PngFields rgbKey = rgba;
        rgbKey.colourType = 2;
        rgbKey.rgbKey = {top, top, top};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool mark = InMark(x, y);
                const std::uint16_t v = mark ? light : top;
                const std::uint16_t a = mark ? top : 0;
                // The ground keeps full white under alpha 0, so dropping the alpha would show as a
                // white ground on the black background.
                rgba.samples.insert(rgba.samples.end(), {v, v, v, a});
                greyAlpha.samples.insert(greyAlpha.samples.end(), {v, a});
                greyKey.samples.push_back(v);
                rgbKey.samples.insert(rgbKey.samples.end(), {v, v, v});
            }
        const std::string bits = std::to_string(depth);
        samples.push_back({"rgba" + bits, PictureKind::Png, fixtures::EncodePng(rgba), false});
        samples.push_back({"greyAlpha" + bits, PictureKind::Png, fixtures::EncodePng(greyAlpha), false});
        samples.push_back({"greyKey" + bits, PictureKind::Png, fixtures::EncodePng(greyKey), false});
        samples.push_back({"rgbKey" + bits, PictureKind::Png, fixtures::EncodePng(rgbKey), false});
    }
    fixtures::PngFields palette; // entry 0 transparent white
    palette.width = kW;
    palette.height = kH;
    palette.colourType = 3;
    palette.palette = {rastrel::clWhite, kLight, rastrel::clBlack};
    // In PNG, palette entries beyond the end of the alpha list are opaque, so this single 0 makes
    // only entry 0 transparent.
    palette.paletteAlpha = {0};
    fixtures::PngFields twoEntries = palette;
    // Here the palette is exactly the two colours in use, without the spare black entry.
    twoEntries.palette = {rastrel::clWhite, kLight};
    fixtures::PngFields oneBit = palette; // white transparent, the mark black
    oneBit.colourType = 0;
    oneBit.bitDepth = 1;
    // The copied palette and its alpha have no place in a grey picture, where transparency comes
    // from greyKey. At one bit, sample 1 is white and matches the key, and the mark's 0 is black.
    oneBit.palette.clear();
    oneBit.paletteAlpha.clear();
    oneBit.greyKey = 1;
    fixtures::GifFields gif;
    gif.screenWidth = gif.width = kW;
    gif.screenHeight = gif.height = kH;
    // A GIF colour table has a power of two of entries, hence the fourth, which no pixel uses.
    // Transparency goes by index 0, not by the colour white.
    gif.palette = {rastrel::clWhite, kLight, rastrel::clBlack, rastrel::clWhite};
    gif.transparent = 0;
    fixtures::GifFields gifTwo = gif;
    gifTwo.palette = {rastrel::clWhite, kLight};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint16_t index = InMark(x, y) ? 1 : 0;
            palette.samples.push_back(index);
            twoEntries.samples.push_back(index);
            oneBit.samples.push_back(InMark(x, y) ? 0 : 1);
            gif.indexes.push_back(std::uint8_t(index));
            gifTwo.indexes.push_back(std::uint8_t(index));
        }
    fixtures::GifFields bareScreen; // the mark is the whole frame; the rest of the screen is bare
    bareScreen.screenWidth = kW;
    bareScreen.screenHeight = kH;
    // Offset and size match InMark, so the frame covers the mark exactly. Its 16 indexes are all
    // 0, the light colour, and no transparent index is set: the background can show only where the
    // screen is bare.
    bareScreen.left = 4;
    bareScreen.top = 2;
    bareScreen.width = bareScreen.height = 4;
    bareScreen.palette = {kLight, rastrel::clWhite};
    bareScreen.indexes.assign(16, 0);
    samples.push_back({"paletteAlpha", PictureKind::Png, fixtures::EncodePng(palette), false});
    samples.push_back({"twoEntriesAlpha", PictureKind::Png, fixtures::EncodePng(twoEntries), false});
    samples.push_back({"oneBitKey", PictureKind::Png, fixtures::EncodePng(oneBit), true});
    samples.push_back({"gifTransparentIndex", PictureKind::Gif, fixtures::EncodeGif(gif), false});
    samples.push_back({"gifTwoEntries", PictureKind::Gif, fixtures::EncodeGif(gifTwo), false});
    samples.push_back({"gifBareScreen", PictureKind::Gif, fixtures::EncodeGif(bareScreen), false});
    return samples;
}

// Returns rows of '#' and '.', or the error text, so that a failed conversion shows up in the
// comparison instead of being dereferenced.
std::string FrameOf(const Bytes& bytes, PictureKind kind, const ConversionSettings& settings)
{
    const auto c = fixtures::Convert(bytes, kind, settings);
    return c ? fixtures::FrameText(c->frame) : "error: " + ErrorOf(c);
}

} // namespace

TEST(Background, TransparentPixelsAreLaidOnIt)
{
    for (const Colour background : {rastrel::clWhite, rastrel::clBlack}) {
        for (const bool invert : {false, true}) {
            ConversionSettings settings;
            settings.width = kW;
            settings.height = kH;
            settings.background = background;
            settings.invert = invert;
            for (const Sample& sample : Samples()) {
                std::string expected;
                for (int y = 0; y < kH; ++y) {
                    for (int x = 0; x < kW; ++x) {
                        // The mark keeps its own brightness on either background, while the ground
                        // is dark only on black. Inverting swaps both: a light mark on black,
                        // inverted, gives '#' in the mark and '.' around it.
                        const bool dark = InMark(x, y) ? sample.markSet : background == rastrel::clBlack;
                        expected += dark != invert ? '#' : '.';
                    }
                    expected += '\n';
                }
                EXPECT_EQ(FrameOf(sample.bytes, sample.kind, settings), expected)
                    << sample.name << (background == rastrel::clBlack ? " on black" : " on white")
                    << (invert ? ", inverted" : "");
            }
        }
    }
}

// White at alpha a on black gives a, rounded: 127 is dark, 128 bright at the default threshold.
TEST(Background, HalfTransparentWhiteIsLaidOnBlack)
{
    const std::pair<std::uint16_t, bool> cases[] = {{127, true}, {128, false}, {0, true}, {255, false}};
    for (const auto& [alpha, set] : cases) {
        for (int depth : {8, 16}) {
            fixtures::PngFields png;
            png.width = png.height = 2;
            png.colourType = 6;
            png.bitDepth = depth;
            const std::uint16_t top = std::uint16_t((1u << depth) - 1);
            // 16 bits: alpha * 257 widens back to the same 8-bit alpha.
            const std::uint16_t a = std::uint16_t(depth == 8 ? alpha : alpha * 257);
            // All four pixels are alike, so the frame must come out entirely set or entirely
            // clear. No size is set here, and the expected count shows the default of 84 x 48.
            for (int i = 0; i < 4; ++i)
                png.samples.insert(png.samples.end(), {top, top, top, a});
            ConversionSettings settings;
            settings.background = rastrel::clBlack;
            const auto c = fixtures::Convert(fixtures::EncodePng(png), PictureKind::Png, settings);
            // Must stop the test on failure, because the next line reads the frame through c.
            ASSERT_TRUE(c) << ErrorOf(c);
            EXPECT_EQ(fixtures::SetPixels(c->frame), set ? 84 * 48 : 0) << alpha << " at " << depth << " bits";
        }
    }
}

// A picture of two colours, one of them transparent, is line art of the background and the
// other colour: shrunk on black, the black ground is the ink and covers every pixel.
TEST(Background, IsOneOfTheTwoColoursOfLineArt)
{
    constexpr int w = 84, h = 48;
    const Colour line = MakeColour(200, 200, 200);
    fixtures::PngFields png;
    png.width = w;
    png.height = h;
    png.colourType = 3;
    // Entry 0 is stored as white but transparent, through alpha in the PNG and through the index
    // in the GIF, so on black the picture's two colours are black and the light grey line.
    png.palette = {rastrel::clWhite, line};
    png.paletteAlpha = {0};
    fixtures::GifFields gif;
    gif.screenWidth = gif.width = w;
    gif.screenHeight = gif.height = h;
    gif.palette = png.palette;
    gif.transparent = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A cross of lines one pixel wide: column 41 and row 23.
            const bool on = x == 41 || y == 23;
            png.samples.push_back(on ? 1 : 0);
            gif.indexes.push_back(on ? 1 : 0);
        }
    ConversionSettings settings;
    // Each frame pixel covers about 84 / 20 = 4.2 columns and 48 / 8 = 6 rows. The thin lines
    // cannot fill such an area, so every one contains some black ground and all 160 pixels must be
    // set.
    settings.width = 20;
    settings.height = 8;
    settings.background = rastrel::clBlack;
    // The first element spells out its pair type, and the braced second one is built as the same
    // type.
    for (const auto& [kind, bytes] : {std::pair<PictureKind, Bytes>{PictureKind::Png, fixtures::EncodePng(png)},
                                      {PictureKind::Gif, fixtures::EncodeGif(gif)}}) {
        const auto c = fixtures::Convert(bytes, kind, settings);
        ASSERT_TRUE(c) << ErrorOf(c);
        EXPECT_EQ(fixtures::SetPixels(c->frame), 20 * 8) << fixtures::FrameText(c->frame);
    }
}
