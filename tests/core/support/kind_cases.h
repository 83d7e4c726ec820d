#pragma once
// The PNG, JPEG and GIF cases that the readers' tests share: each layout and depth of a kind
// drawn from one test scene, the frames they are converted to, and the check that a kind's
// picture gives the frame of the same picture as a bitmap.

#include <cstdint>
#include <string>
#include <vector>

#include "core/converting/frame_conversion.h"
#include "core/frame/colour.h"
#include "picture_fixtures.h"

namespace kinds {

using fixtures::Bytes;

constexpr int kWidth = 37;
constexpr int kHeight = 23;

// A picture in a kind's bytes, with what it shows as colours and, for two-colour pictures,
// as a one-bit bitmap's palette indexes.
struct Fixture {
    Bytes bytes;
    std::vector<rastrel::Colour> colours;
    bool twoColour = false;
    std::vector<int> ink;
    rastrel::Colour colour0 = 0, colour1 = 0;

    Bytes AsBitmap(int width, int height) const;
};

// A palette of `entries` distinct colours; two entries are a dark and a light one.
std::vector<rastrel::Colour> Palette(std::size_t entries);

struct PngCase {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
};

inline const PngCase kPngCases[] = {
    {"grey1", 0, 1, false},
    {"grey2", 0, 2, false},
    {"grey4", 0, 4, false},
    {"grey8", 0, 8, false},
    {"grey16", 0, 16, false},
    {"greyAlpha8", 4, 8, false},
    {"greyAlpha16", 4, 16, false},
    {"rgb8", 2, 8, false},
    {"rgb16", 2, 16, false},
    {"rgba8", 6, 8, false},
    {"rgba16", 6, 16, false},
    {"palette1", 3, 1, false},
    {"palette2", 3, 2, false},
    {"palette4", 3, 4, false},
    {"palette8", 3, 8, false},
    {"grey1Interlaced", 0, 1, true},
    {"grey4Interlaced", 0, 4, true},
    {"grey16Interlaced", 0, 16, true},
    {"greyAlpha8Interlaced", 4, 8, true},
    {"rgb8Interlaced", 2, 8, true},
    {"rgba16Interlaced", 6, 16, true},
    {"palette1Interlaced", 3, 1, true},
    {"palette8Interlaced", 3, 8, true},
};

Fixture MakePng(const PngCase& c, int width = kWidth, int height = kHeight);

// A JPEG case is its layout: the samples are drawn from the scene.
struct JpegCase {
    const char* name;
    fixtures::JpegFields layout; // width, height, components, luma sampling, progressive
};

inline const JpegCase kJpegCases[] = {
    {"grey", {203, 131, 1, 1, 1, false}},
    {"colour420", {203, 131, 3, 2, 2, false}},
    {"colour422", {203, 131, 3, 2, 1, false}},
    {"colour444", {203, 131, 3, 1, 1, false}},
    {"colour420Progressive", {203, 131, 3, 2, 2, true}},
    {"greyProgressive", {150, 97, 1, 1, 1, true}},
    {"colour422Progressive", {150, 97, 3, 2, 1, true}},
    {"colour420Tall", {61, 500, 3, 2, 2, false}},
};

Bytes MakeJpeg(const JpegCase& c);

// A GIF case is its layout: the frame's indexes and the 16-entry palette come from the scene.
struct GifCase {
    const char* name;
    fixtures::GifFields layout; // screen, frame place and size, interlacing, transparency, frames
};

inline const GifCase kGifCases[] = {
    {"plain", {kWidth, kHeight, 0, 0, kWidth, kHeight, false, -1, 1}},
    {"interlaced", {kWidth, kHeight, 0, 0, kWidth, kHeight, true, -1, 1}},
    {"transparentIndex", {kWidth, kHeight, 0, 0, kWidth, kHeight, false, 5, 1}},
    {"frameOnALargerScreen", {kWidth + 9, kHeight + 7, 6, 4, kWidth, kHeight, true, -1, 1}},
    {"onlyTheFirstFrame", {kWidth, kHeight, 0, 0, kWidth, kHeight, false, 2, 3}},
};

Fixture MakeGif(const GifCase& c);

// Where a case's first frame descriptor lies: after the header, the screen, the 16-entry
// palette and, with transparency, the graphic control block.
std::size_t GifImageAt(const GifCase& c);

struct Frame {
    int width;
    int height;
    std::int32_t threshold;
    bool invert;
};
// Shrinking, enlarging, shrinking one way and enlarging the other, several cuts.
inline const Frame kFrames[] = {{20, 16, rastrel::kDefaultThreshold, false},
                                {84, 48, rastrel::kDefaultThreshold, false},
                                {4, 8, 500000, false},
                                {84, 8, 9000000, true},
                                {12, 40, 1200000, false}};

rastrel::ConversionSettings SettingsFor(const Frame& f);

// The frame that bytes of a kind convert to, as text, or "error: " and the message.
std::string FrameOf(const Bytes& bytes, rastrel::PictureKind kind, const rastrel::ConversionSettings& settings);

// The fixture as the kind and as a bitmap must give the same frame at every size and cut.
void ExpectSameAsBitmap(const Fixture& f, rastrel::PictureKind kind, int width, int height);

} // namespace kinds
