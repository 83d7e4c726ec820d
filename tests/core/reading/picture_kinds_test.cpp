// The converter's PNG, JPEG and GIF pictures: each kind, layout and depth gives the frame
// that the same picture gives as a bitmap; transparency is paper; damage is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "bmp_builder.h"
#include "core/reading/gif_reader.h"
#include "core/reading/jpeg_reader.h"
#include "core/converting/picture_sampler.h"
#include "core/converting/picture_scaler.h"
#include "core/reading/png_reader.h"
#include "picture_fixtures.h"

using fixtures::Bytes;
using rastrel::Colour;
using rastrel::ConversionSettings;
using rastrel::MakeColour;
using rastrel::PictureKind;

namespace {

constexpr int kWidth = 37;
constexpr int kHeight = 23;

// Channel c of the test scene at (x, y), at a depth whose largest value is `maximum`: bands
// of every level at different angles per channel, so that sampling mistakes show.
std::uint16_t Scene(int x, int y, int c, std::uint32_t maximum)
{
    const std::uint32_t v = std::uint32_t((x * (5 + 2 * c) + y * (3 + c) + c * 7) % 31);
    return std::uint16_t(std::uint64_t(v) * (maximum + 1) / 31);
}
bool SceneTransparent(int x, int y) { return (x * 3 + y) % 7 == 0; }

std::uint8_t Widened(std::uint32_t sample, int depth)
{
    const std::uint32_t maximum = (1u << depth) - 1;
    return std::uint8_t(sample * 255 / maximum);
}

// A picture in a kind's bytes, with what it shows as colours and, for two-colour pictures,
// as a one-bit bitmap's palette indexes.
struct Fixture {
    Bytes bytes;
    std::vector<Colour> colours;
    bool twoColour = false;
    std::vector<int> ink;
    Colour colour0 = 0, colour1 = 0;

    Bytes AsBitmap(int width, int height) const
    {
        return twoColour ? testbmp::OneBit(width, height, ink, colour0, colour1)
                         : testbmp::Rgb24(width, height, colours);
    }
};

struct PngCase {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
};

std::vector<Colour> Palette(std::size_t entries)
{
    if (entries == 2)
        return {MakeColour(90, 10, 30), MakeColour(255, 250, 200)};
    std::vector<Colour> palette;
    for (std::size_t i = 0; i < entries; ++i)
        palette.push_back(MakeColour(std::uint8_t(i * 37 % 256), std::uint8_t(255 - i * 91 % 256),
                                     std::uint8_t(i * 53 % 256)));
    return palette;
}

Fixture MakePng(const PngCase& c, int width = kWidth, int height = kHeight)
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
    const std::size_t entries = c.colourType == 3 ? std::size_t(1) << std::min(c.depth, 4) : 0;
    if (c.colourType == 3)
        png.palette = Palette(entries == 2 ? 2 : entries);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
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

const PngCase kPngCases[] = {
    {"grey1", 0, 1, false},     {"grey2", 0, 2, false},     {"grey4", 0, 4, false},
    {"grey8", 0, 8, false},     {"grey16", 0, 16, false},   {"greyAlpha8", 4, 8, false},
    {"greyAlpha16", 4, 16, false}, {"rgb8", 2, 8, false},   {"rgb16", 2, 16, false},
    {"rgba8", 6, 8, false},     {"rgba16", 6, 16, false},   {"palette1", 3, 1, false},
    {"palette2", 3, 2, false},  {"palette4", 3, 4, false},  {"palette8", 3, 8, false},
    {"grey1Interlaced", 0, 1, true},  {"grey4Interlaced", 0, 4, true},
    {"grey16Interlaced", 0, 16, true}, {"greyAlpha8Interlaced", 4, 8, true},
    {"rgb8Interlaced", 2, 8, true},   {"rgba16Interlaced", 6, 16, true},
    {"palette1Interlaced", 3, 1, true}, {"palette8Interlaced", 3, 8, true},
};

struct Frame {
    int width;
    int height;
    std::int32_t threshold;
    bool invert;
};
// Shrinking, enlarging, shrinking one way and enlarging the other, several cuts.
const Frame kFrames[] = {{20, 16, rastrel::kDefaultThreshold, false}, {84, 48, rastrel::kDefaultThreshold, false},
                         {4, 8, 500000, false},  {84, 8, 9000000, true}, {12, 40, 1200000, false}};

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
    const rastrel::FrameConversion c = fixtures::Convert(bytes, kind, settings);
    if (!c)
        return "error: " + c.error;
    return fixtures::FrameText(*c.frame);
}

// The fixture as the kind and as a bitmap must give the same frame at every size and cut.
void ExpectSameAsBitmap(const Fixture& f, PictureKind kind, int width, int height)
{
    const Bytes bitmap = f.AsBitmap(width, height);
    int varied = 0;
    for (const Frame& frame : kFrames) {
        const ConversionSettings settings = SettingsFor(frame);
        const std::string expected = FrameOf(bitmap, PictureKind::Bmp, settings);
        ASSERT_EQ(expected.find("error"), std::string::npos) << expected;
        EXPECT_EQ(FrameOf(f.bytes, kind, settings), expected) << frame.width << "x" << frame.height;
        varied += expected.find('#') != std::string::npos && expected.find('.') != std::string::npos;
    }
    EXPECT_GE(varied, 3) << "the scene should not cut to a single colour";
}

} // namespace

class PngKinds : public testing::TestWithParam<PngCase> {};

TEST_P(PngKinds, GiveTheFrameOfTheSamePictureAsABitmap)
{
    const Fixture f = MakePng(GetParam());
    ExpectSameAsBitmap(f, PictureKind::Png, kWidth, kHeight);
}

INSTANTIATE_TEST_SUITE_P(ColourTypesAndDepths, PngKinds, testing::ValuesIn(kPngCases),
                         [](const testing::TestParamInfo<PngCase>& param) { return param.param.name; });

TEST(PngReader, SixteenBitChannelsWidenAsBitmapChannelsDo)
{
    // 32895 * 255 / 65535 is 127.99: 127 by the bitmap rule (dark), 128 by dropping the low byte.
    for (const auto& [grey, set] : {std::pair<std::uint16_t, int>{32895, 1}, {32896, 0}, {65535, 0}, {255, 1}}) {
        fixtures::PngFields png;
        png.width = 3;
        png.height = 2;
        png.bitDepth = 16;
        png.samples.assign(6, grey);
        const rastrel::FrameConversion c = fixtures::Convert(fixtures::EncodePng(png), PictureKind::Png);
        ASSERT_TRUE(c) << c.error;
        EXPECT_EQ(fixtures::SetPixels(*c.frame), set * 84 * 48) << grey;
    }
}

// A black mark on a ground that is transparent (and black underneath) comes out as the mark
// on a clear ground, whichever way the file says "transparent".
TEST(Transparency, IsPaper)
{
    constexpr int w = 16, h = 8;
    auto inMark = [](int x, int y) { return x >= 4 && x < 8 && y >= 2 && y < 6; };
    std::string expected;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            expected += inMark(x, y) ? '#' : '.';
        expected += '\n';
    }
    ConversionSettings settings;
    settings.width = w;
    settings.height = h;

    std::vector<std::pair<std::string, Bytes>> files;
    for (int depth : {8, 16}) {
        fixtures::PngFields rgba;
        rgba.width = w;
        rgba.height = h;
        rgba.colourType = 6;
        rgba.bitDepth = depth;
        fixtures::PngFields greyAlpha = rgba;
        greyAlpha.colourType = 4;
        const std::uint16_t opaque = std::uint16_t((1u << depth) - 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint16_t a = inMark(x, y) ? opaque : 0;
                rgba.samples.insert(rgba.samples.end(), {0, 0, 0, a});
                greyAlpha.samples.insert(greyAlpha.samples.end(), {0, a});
            }
        files.emplace_back("rgba" + std::to_string(depth), fixtures::EncodePng(rgba));
        files.emplace_back("greyAlpha" + std::to_string(depth), fixtures::EncodePng(greyAlpha));
    }
    fixtures::PngFields grey; // tRNS key: grey 0 is transparent, the mark is grey 10
    grey.width = w;
    grey.height = h;
    grey.greyKey = 0;
    fixtures::PngFields rgb = grey; // tRNS key: black is transparent
    rgb.colourType = 2;
    rgb.greyKey = -1;
    rgb.rgbKey = {0, 0, 0};
    fixtures::PngFields palette = grey; // entry 0 transparent black, entry 1 opaque black
    palette.colourType = 3;
    palette.greyKey = -1;
    palette.palette = {rastrel::clBlack, rastrel::clBlack, rastrel::clWhite};
    palette.paletteAlpha = {0};
    fixtures::GifFields gif;
    gif.screenWidth = gif.width = w;
    gif.screenHeight = gif.height = h;
    gif.palette = {rastrel::clBlack, MakeColour(1, 1, 1), rastrel::clWhite, rastrel::clBlack};
    gif.transparent = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            grey.samples.push_back(inMark(x, y) ? 10 : 0);
            rgb.samples.insert(rgb.samples.end(), 3, inMark(x, y) ? 10 : 0);
            palette.samples.push_back(inMark(x, y) ? 1 : 0);
            gif.indexes.push_back(inMark(x, y) ? 1 : 0);
        }
    fixtures::PngFields grey16 = grey;
    grey16.bitDepth = 16;
    for (std::uint16_t& sample : grey16.samples)
        sample = std::uint16_t(sample * 257);
    fixtures::PngFields rgb16 = rgb;
    rgb16.bitDepth = 16;
    for (std::uint16_t& sample : rgb16.samples)
        sample = std::uint16_t(sample * 257);
    files.emplace_back("greyKey", fixtures::EncodePng(grey));
    files.emplace_back("greyKey16", fixtures::EncodePng(grey16));
    files.emplace_back("rgbKey16", fixtures::EncodePng(rgb16));
    files.emplace_back("rgbKey", fixtures::EncodePng(rgb));
    files.emplace_back("paletteAlpha", fixtures::EncodePng(palette));
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(FrameOf(bytes, PictureKind::Png, settings), expected) << name;
    EXPECT_EQ(FrameOf(fixtures::EncodeGif(gif), PictureKind::Gif, settings), expected);
}

TEST(Transparency, HalfTransparentBlackIsLaidOverWhite)
{
    // Black at alpha a over white gives 255 - a, rounded: alpha 128 is 127 (dark),
    // alpha 127 is 128 (bright) at the default threshold.
    for (const auto& [alpha, set] : {std::pair<std::uint16_t, bool>{128, true}, {127, false}, {255, true}, {0, false}}) {
        fixtures::PngFields png;
        png.width = png.height = 2;
        png.colourType = 6;
        for (int i = 0; i < 4; ++i)
            png.samples.insert(png.samples.end(), {0, 0, 0, alpha});
        const rastrel::FrameConversion c = fixtures::Convert(fixtures::EncodePng(png), PictureKind::Png);
        ASSERT_TRUE(c) << c.error;
        EXPECT_EQ(fixtures::SetPixels(*c.frame), set ? 84 * 48 : 0) << alpha;
    }
}

// A one-pixel line in a two-colour picture survives shrinking, as in a one-bit bitmap; with
// more colours the picture is sampled and the line is lost.
TEST(TwoColourPictures, KeepThinLinesWhenShrunk)
{
    constexpr int w = 84, h = 48;
    auto line = [](int x, int y) { return x == 41 || y == 23; };
    fixtures::PngFields oneBit;
    oneBit.width = w;
    oneBit.height = h;
    oneBit.bitDepth = 1;
    fixtures::PngFields twoEntries = oneBit;
    twoEntries.colourType = 3;
    twoEntries.bitDepth = 8;
    twoEntries.palette = {MakeColour(250, 250, 200), MakeColour(20, 0, 60)};
    fixtures::PngFields fourEntries = twoEntries;
    fourEntries.palette.push_back(rastrel::clBlack);
    fourEntries.palette.push_back(rastrel::clWhite);
    fixtures::GifFields gif;
    gif.screenWidth = gif.width = w;
    gif.screenHeight = gif.height = h;
    gif.palette = twoEntries.palette;
    std::vector<int> ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            oneBit.samples.push_back(line(x, y) ? 0 : 1);
            twoEntries.samples.push_back(line(x, y) ? 1 : 0);
            fourEntries.samples.push_back(line(x, y) ? 1 : 0);
            gif.indexes.push_back(line(x, y) ? 1 : 0);
            ink.push_back(line(x, y) ? 1 : 0);
        }
    ConversionSettings settings;
    settings.width = 20;
    settings.height = 8;
    const std::string bitmap =
        FrameOf(testbmp::OneBit(w, h, ink, twoEntries.palette[0], twoEntries.palette[1]), PictureKind::Bmp, settings);
    ASSERT_EQ(std::count(bitmap.begin(), bitmap.end(), '#'), 20 + 8 - 1) << bitmap;
    EXPECT_EQ(FrameOf(fixtures::EncodePng(twoEntries), PictureKind::Png, settings), bitmap);
    EXPECT_EQ(FrameOf(fixtures::EncodeGif(gif), PictureKind::Gif, settings), bitmap);
    // Inverted one-bit grey: the line is black, index 0.
    EXPECT_EQ(FrameOf(fixtures::EncodePng(oneBit), PictureKind::Png, settings), bitmap);
    const std::string sampled = FrameOf(fixtures::EncodePng(fourEntries), PictureKind::Png, settings);
    EXPECT_LT(std::count(sampled.begin(), sampled.end(), '#'), 20 + 8 - 1) << sampled;
}

struct JpegCase {
    const char* name;
    int components;
    int lumaH;
    int lumaV;
    bool progressive;
    int width;
    int height;
};

const JpegCase kJpegCases[] = {
    {"grey", 1, 1, 1, false, 203, 131},         {"colour420", 3, 2, 2, false, 203, 131},
    {"colour422", 3, 2, 1, false, 203, 131},    {"colour444", 3, 1, 1, false, 203, 131},
    {"colour420Progressive", 3, 2, 2, true, 203, 131}, {"greyProgressive", 1, 1, 1, true, 150, 97},
    {"colour422Progressive", 3, 2, 1, true, 150, 97},  {"colour420Tall", 3, 2, 2, false, 61, 500},
};

Bytes MakeJpeg(const JpegCase& c)
{
    fixtures::JpegFields jpeg;
    jpeg.width = c.width;
    jpeg.height = c.height;
    jpeg.components = c.components;
    jpeg.lumaH = c.lumaH;
    jpeg.lumaV = c.lumaV;
    jpeg.progressive = c.progressive;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            for (int ch = 0; ch < c.components; ++ch)
                jpeg.samples.push_back(std::uint8_t(Scene(x / 3, y / 2, ch, 255)));
    return fixtures::EncodeJpeg(jpeg);
}

class JpegKinds : public testing::TestWithParam<JpegCase> {};

// The reader skips the rows it does not need: what it samples must still be exactly the
// pixel of a full decode, and the frame that of the full decode as a bitmap.
TEST_P(JpegKinds, SampleExactlyThePixelsOfAFullDecode)
{
    const Bytes jpeg = MakeJpeg(GetParam());
    int width = 0, height = 0;
    const std::vector<Colour> full = fixtures::DecodeJpegFully(jpeg, width, height);
    for (const Frame& frame : kFrames) {
        rastrel::PictureSampler sampler(frame.width, frame.height, rastrel::PictureSampler::Collect::Colours);
        ASSERT_EQ(rastrel::ReadJpeg(rastrel::MemorySource(jpeg), sampler), "");
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const int sx = rastrel::SampleIndex(x, frame.width, width);
                const int sy = rastrel::SampleIndex(y, frame.height, height);
                ASSERT_EQ(sampler.ColourAt(x, y), full[std::size_t(sy * width + sx)])
                    << frame.width << "x" << frame.height << " at " << x << "," << y;
            }
    }
    Fixture f;
    f.bytes = jpeg;
    f.colours = full;
    ExpectSameAsBitmap(f, PictureKind::Jpeg, width, height);
}

INSTANTIATE_TEST_SUITE_P(Layouts, JpegKinds, testing::ValuesIn(kJpegCases),
                         [](const testing::TestParamInfo<JpegCase>& param) { return param.param.name; });

struct GifCase {
    const char* name;
    bool interlaced;
    int transparent;
    int screenWidth;
    int screenHeight;
    int left;
    int top;
    int frames;
};

const GifCase kGifCases[] = {
    {"plain", false, -1, kWidth, kHeight, 0, 0, 1},
    {"interlaced", true, -1, kWidth, kHeight, 0, 0, 1},
    {"transparentIndex", false, 5, kWidth, kHeight, 0, 0, 1},
    {"frameOnALargerScreen", true, -1, kWidth + 9, kHeight + 7, 6, 4, 1},
    {"onlyTheFirstFrame", false, 2, kWidth, kHeight, 0, 0, 3},
};

Fixture MakeGif(const GifCase& c)
{
    fixtures::GifFields gif;
    gif.screenWidth = c.screenWidth;
    gif.screenHeight = c.screenHeight;
    gif.left = c.left;
    gif.top = c.top;
    gif.width = kWidth;
    gif.height = kHeight;
    gif.interlaced = c.interlaced;
    gif.transparent = c.transparent;
    gif.frames = c.frames;
    gif.palette = Palette(16);
    Fixture f;
    f.colours.assign(std::size_t(c.screenWidth * c.screenHeight), rastrel::clWhite);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t index = std::uint8_t(Scene(x, y, 2, 15));
            gif.indexes.push_back(index);
            f.colours[std::size_t((y + c.top) * c.screenWidth + x + c.left)] =
                index == c.transparent ? rastrel::clWhite : gif.palette[index];
        }
    f.bytes = fixtures::EncodeGif(gif);
    return f;
}

class GifKinds : public testing::TestWithParam<GifCase> {};

TEST_P(GifKinds, GiveTheFrameOfTheSamePictureAsABitmap)
{
    const Fixture f = MakeGif(GetParam());
    ExpectSameAsBitmap(f, PictureKind::Gif, GetParam().screenWidth, GetParam().screenHeight);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GifKinds, testing::ValuesIn(kGifCases),
                         [](const testing::TestParamInfo<GifCase>& param) { return param.param.name; });

namespace {

// Every fixture of every kind, small enough to be cut at every length.
std::vector<std::pair<PictureKind, Bytes>> AllSmallFixtures()
{
    std::vector<std::pair<PictureKind, Bytes>> all;
    for (const PngCase& c : kPngCases)
        all.emplace_back(PictureKind::Png, MakePng(c, 11, 9).bytes);
    for (JpegCase c : kJpegCases) {
        c.width = 19;
        c.height = 21;
        all.emplace_back(PictureKind::Jpeg, MakeJpeg(c));
    }
    for (const GifCase& c : kGifCases)
        all.emplace_back(PictureKind::Gif, MakeGif(c).bytes);
    return all;
}

const char* KindText(PictureKind kind)
{
    return kind == PictureKind::Png ? "PNG" : kind == PictureKind::Jpeg ? "JPEG" : "GIF";
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
}

// Where the first frame's descriptor lies: after the header, the screen, the 16-entry
// palette and, with transparency, the graphic control block.
std::size_t GifImageAt(const GifCase& c) { return 6 + 7 + 3 * 16 + (c.transparent >= 0 ? 8 : 0); }

std::size_t Find(const Bytes& bytes, const char* text)
{
    const Bytes pattern(text, text + std::strlen(text));
    const auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (it == bytes.end())
        throw std::runtime_error(std::string("fixture lacks ") + text);
    return std::size_t(it - bytes.begin());
}

} // namespace

// A file cut anywhere is refused with its kind's message; no cut reads past the bytes (the
// sanitizer builds check that), and none is taken for a whole picture.
TEST(Damage, EveryTruncationOfEveryFixtureIsRefused)
{
    for (const auto& [kind, bytes] : AllSmallFixtures()) {
        const std::string prefix = std::string(KindText(kind)) + " image is not valid (";
        ASSERT_TRUE(fixtures::Convert(bytes, kind)) << KindText(kind);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const rastrel::FrameConversion c = fixtures::Convert(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)), kind);
            ASSERT_FALSE(c) << KindText(kind) << " cut to " << length << " of " << bytes.size();
            ASSERT_EQ(c.error.rfind(prefix, 0), 0u) << c.error;
        }
    }
}

TEST(Damage, NamesTheKindAndTheReason)
{
    const Bytes png = MakePng({"rgb8", 2, 8, false}).bytes;
    const Bytes jpeg = MakeJpeg(kJpegCases[1]);
    const Bytes gif = MakeGif(kGifCases[0]).bytes;
    Bytes badCrc = png;
    badCrc[30] ^= 0x20; // in the header chunk's checksum
    Bytes badJpeg = jpeg; // an end marker in the middle of the coded data
    badJpeg[jpeg.size() / 2] = 0xFF;
    badJpeg[jpeg.size() / 2 + 1] = 0xD9;
    Bytes badGif = gif; // a code size that LZW cannot have
    badGif[GifImageAt(kGifCases[0]) + 10] = 11;

    const struct {
        PictureKind kind;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {PictureKind::Png, badCrc, "PNG image is not valid (CRC mismatch)."},
        {PictureKind::Png, Bytes(png.begin(), png.end() - 20), "PNG image is not valid (the file ends too early)."},
        {PictureKind::Png, jpeg, "PNG image is not valid (not a PNG file)."},
        {PictureKind::Png, {}, "PNG image is not valid (the file ends too early)."},
        {PictureKind::Jpeg, Bytes(jpeg.begin(), jpeg.end() - 2), "JPEG image is not valid (Premature end of JPEG file)."},
        {PictureKind::Jpeg, png, "JPEG image is not valid (Not a JPEG file: starts with 0x89 0x50)."},
        {PictureKind::Gif, Bytes(gif.begin(), gif.end() - 1), "GIF image is not valid (the file ends too early)."},
        {PictureKind::Gif, png, "GIF image is not valid (not a GIF file)."},
    };
    for (const auto& c : cases) {
        const rastrel::FrameConversion result = fixtures::Convert(c.bytes, c.kind);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.message);
    }
    const rastrel::FrameConversion corrupt = fixtures::Convert(badJpeg, PictureKind::Jpeg);
    ASSERT_FALSE(corrupt);
    EXPECT_EQ(corrupt.error.rfind("JPEG image is not valid (Corrupt JPEG data", 0), 0u) << corrupt.error;
    const rastrel::FrameConversion badCode = fixtures::Convert(badGif, PictureKind::Gif);
    ASSERT_FALSE(badCode);
    EXPECT_EQ(badCode.error.rfind("GIF image is not valid (", 0), 0u) << badCode.error;
}

// The limit counts the decoded bytes a picture claims: refused unread above it, read at it.
TEST(ByteLimit, RefusesLargerPicturesBeforeReadingThem)
{
    fixtures::PngFields rgba;
    rgba.width = 30;
    rgba.height = 20;
    rgba.colourType = 6;
    rgba.samples.assign(30 * 20 * 4, 200);
    fixtures::PngFields rgba16 = rgba;
    rgba16.bitDepth = 16;
    const JpegCase progressive{"p", 3, 2, 2, true, 30, 20};
    const JpegCase baseline{"b", 3, 2, 2, false, 30, 20};
    fixtures::GifFields gif;
    gif.screenWidth = gif.width = 30;
    gif.screenHeight = gif.height = 20;
    gif.palette = Palette(4);
    gif.indexes.assign(600, 1);
    const struct {
        PictureKind kind;
        Bytes bytes;
        std::uint64_t bytesNeeded;
    } cases[] = {
        {PictureKind::Png, fixtures::EncodePng(rgba), 30 * 20 * 4},
        {PictureKind::Png, fixtures::EncodePng(rgba16), 30 * 20 * 8},
        {PictureKind::Jpeg, MakeJpeg(baseline), 30 * 20 * 3},
        {PictureKind::Jpeg, MakeJpeg(progressive), 30 * 20 * 3 * 2},
        {PictureKind::Gif, fixtures::EncodeGif(gif), 30 * 20},
    };
    for (const auto& c : cases) {
        ConversionSettings settings;
        settings.maxPictureBytes = c.bytesNeeded;
        EXPECT_TRUE(fixtures::Convert(c.bytes, c.kind, settings)) << KindText(c.kind);
        settings.maxPictureBytes = c.bytesNeeded - 1;
        const rastrel::FrameConversion refused = fixtures::Convert(c.bytes, c.kind, settings);
        EXPECT_EQ(refused.error, std::string(KindText(c.kind)) + " image is too large (30 x 20 pixels).");
    }
}

TEST(ByteLimit, AHeaderClaimingAHugePictureIsRefusedAtTheDefaultLimit)
{
    Bytes png = MakePng({"rgb8", 2, 8, false}).bytes;
    PutBig32(png, 16, 100000);
    PutBig32(png, 20, 100000);
    PutBig32(png, 29, Crc32(png.data() + 12, 17));
    EXPECT_EQ(fixtures::Convert(png, PictureKind::Png).error, "PNG image is too large (100000 x 100000 pixels).");

    // A single line small in area but long enough that the tables kept per column would not be.
    for (const auto& [width, height] : {std::pair<std::uint32_t, std::uint32_t>{90000000, 1}, {1, 90000000}}) {
        Bytes line = MakePng({"rgb8", 2, 8, false}).bytes;
        PutBig32(line, 16, width);
        PutBig32(line, 20, height);
        PutBig32(line, 29, Crc32(line.data() + 12, 17));
        EXPECT_EQ(fixtures::Convert(line, PictureKind::Png).error,
                  "PNG image is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels).");
    }

    Bytes jpeg = MakeJpeg(kJpegCases[1]);
    const std::size_t sof = Find(jpeg, "\xFF\xC0");
    jpeg[sof + 5] = jpeg[sof + 7] = 0xEA; // 60000 x 60000
    jpeg[sof + 6] = jpeg[sof + 8] = 0x60;
    EXPECT_EQ(fixtures::Convert(jpeg, PictureKind::Jpeg).error, "JPEG image is too large (60000 x 60000 pixels).");

    Bytes gif = MakeGif(kGifCases[0]).bytes;
    const std::size_t image = GifImageAt(kGifCases[0]);
    for (std::size_t at : {std::size_t(6), std::size_t(8), image + 5, image + 7})
        gif[at] = gif[at + 1] = 0xFF; // screen and frame 65535 x 65535
    EXPECT_EQ(fixtures::Convert(gif, PictureKind::Gif).error, "GIF image is too large (65535 x 65535 pixels).");
}

class PictureFiles : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("rastrel-kinds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Write(const std::string& name, const Bytes& bytes)
    {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::filesystem::path folder_;
};

TEST_F(PictureFiles, KindComesFromTheExtensionWithoutRegardToCase)
{
    const Bytes png = MakePng({"rgb8", 2, 8, false}).bytes;
    const Bytes jpeg = MakeJpeg(kJpegCases[1]);
    const Bytes gif = MakeGif(kGifCases[0]).bytes;
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{
             {"a.png", png}, {"b.PNG", png}, {"c.jpg", jpeg}, {"d.JpEg", jpeg}, {"e.JPG", jpeg}, {"f.gif", gif}, {"g.GIF", gif}}) {
        const rastrel::FrameConversion c = rastrel::ConvertPictureFile(Write(name, bytes), {});
        EXPECT_TRUE(c) << name << ": " << c.error;
    }
    EXPECT_EQ(rastrel::ConvertPictureFile(Write("h.tif", png), {}).error, "Unknown picture file extension (.tif)");
    EXPECT_EQ(rastrel::ConvertPictureFile(Write("i.gif", png), {}).error, "GIF image is not valid (not a GIF file).");
    const rastrel::FrameConversion missing = rastrel::ConvertPictureFile(folder_ / "none.png", {});
    EXPECT_EQ(missing.error.rfind("Cannot open file \"", 0), 0u) << missing.error;
}

namespace {

std::vector<std::filesystem::path> DataFiles()
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"png", "jpeg", "gif"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RASTREL_TEST_DATA) / folder))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Pictures made by another program, CMYK JPEG among them, give the frame of the same
// picture decoded by that program into a bitmap.
TEST(DataFiles, GiveTheFrameOfTheirReferenceBitmap)
{
    int compared = 0;
    for (const std::filesystem::path& file : DataFiles()) {
        const std::filesystem::path reference =
            std::filesystem::path(RASTREL_TEST_DATA) / "reference" / (file.filename().string() + ".bmp");
        if (!std::filesystem::exists(reference))
            continue;
        for (const Frame& frame : kFrames) {
            const ConversionSettings settings = SettingsFor(frame);
            const rastrel::FrameConversion picture = rastrel::ConvertPictureFile(file, settings);
            const rastrel::FrameConversion bitmap = rastrel::ConvertPictureFile(reference, settings);
            ASSERT_TRUE(picture) << file << ": " << picture.error;
            ASSERT_TRUE(bitmap) << reference << ": " << bitmap.error;
            EXPECT_EQ(fixtures::FrameText(*picture.frame), fixtures::FrameText(*bitmap.frame))
                << file.filename() << " at " << frame.width << "x" << frame.height;
        }
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

TEST(DataFiles, EveryTruncationIsRefused)
{
    for (const std::filesystem::path& file : DataFiles()) {
        const PictureKind kind = *rastrel::PictureKindOf(file);
        const Bytes bytes = ReadFile(file);
        ASSERT_TRUE(fixtures::Convert(bytes, kind)) << file;
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const rastrel::FrameConversion c =
                fixtures::Convert(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)), kind);
            ASSERT_FALSE(c) << file.filename() << " cut to " << length;
            ASSERT_NE(c.error.find(" image is not valid ("), std::string::npos) << c.error;
        }
    }
}
