// --fit: contain and cover keep the picture's proportions. Each frame pixel is checked against
// the placement and the nearest-pixel rule worked out here in floating point: contain scales
// by the smaller ratio and centres the picture on the background, cover by the larger one and
// shows the middle; stretch stays the whole picture on the whole frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "bmp_builder.h"
#include "core/converting/frame_conversion.h"
#include "tests/core/support/error_of.h"

using rastrel::Colour;
using rastrel::Dither;
using rastrel::Fit;

namespace {

// The flag picks both how the bitmap is built and which rule the undithered expectation follows:
// one black pixel under the footprint sets the frame pixel, instead of the threshold applied to a
// single sampled colour.
struct Picture {
    const char* name;
    int width;
    int height;
    bool oneBit;
};

// Where the shown part of the picture goes: frame rectangle and source rectangle.
struct Expected {
    int fx, fy, fw, fh;
    int sx, sy, sw, sh;
};

// Starts from the whole picture on the whole frame, which is already the answer for stretch and
// for equal proportions; the other fits shorten one side only. For 300x60 on 84x48, contain scales
// by 0.28, so the height is 16.8, rounded to 17 rows from row 15. Cover scales by 0.8 and shows 84
// / 0.8 = 105 source columns from column 97.
Expected PlaceByHand(Fit fit, int ws, int hs, int w, int h)
{
    Expected e{0, 0, w, h, 0, 0, ws, hs};
    const double ratio = double(ws) / hs, frameRatio = double(w) / h;
    if (fit == Fit::Contain) {
        const double scale = std::min(double(w) / ws, double(h) / hs);
        // A ratio above the frame's means the picture is relatively wider, so its width fills the
        // frame and the height is what shrinks. The clamp keeps at least one row when the scaled
        // height rounds to 0.
        if (ratio > frameRatio)
            e.fh = std::clamp(int(std::lround(hs * scale)), 1, h);
        else if (ratio < frameRatio)
            e.fw = std::clamp(int(std::lround(ws * scale)), 1, w);
        // Integer halving puts an odd spare pixel on the right or at the bottom: 31 spare rows
        // split into 15 above and 16 below.
        e.fx = (w - e.fw) / 2;
        e.fy = (h - e.fh) / 2;
    } else if (fit == Fit::Cover) {
        const double scale = std::max(double(w) / ws, double(h) / hs);
        // Here the frame is filled and the source rectangle is cut instead, so the limits of the
        // clamp are the picture's sides, not the frame's.
        if (ratio > frameRatio)
            e.sw = std::clamp(int(std::lround(w / scale)), 1, ws);
        else if (ratio < frameRatio)
            e.sh = std::clamp(int(std::lround(h / scale)), 1, hs);
        e.sx = (ws - e.sw) / 2;
        e.sy = (hs - e.sh) / 2;
    }
    return e;
}

// The source pixels behind target t of n when `size` source pixels are shown from `start`:
// the one under the footprint's centre, or, on an axis that shrinks, every one the footprint
// touches (`touched`, the ink rule) or begins in (the mean of dithering).
void Footprint(int t, int n, int start, int size, bool combine, bool touched, int& first, int& last)
{
    // Multiplied before divided, so that a whole result comes out whole.
    if (!combine || size <= n) {
        // The half addresses the middle of the target pixel: target 0 of 84 over 300 source pixels
        // gives 1.78, so source pixel 1. An axis that keeps its size or grows ends here even when
        // combining is asked for.
        first = last = start + int(std::floor((t + 0.5) * size / n));
        return;
    }
    // With 10 source pixels on 4 targets, target 0 ends at 2.5. The touched rule gives it pixels 0
    // to 2, and pixel 2 is shared with target 1; the other rule gives it 0 and 1, so each source
    // pixel counts for exactly one target. Since size exceeds n here, the range holds at least one
    // pixel.
    first = start + int(std::floor(double(t) * size / n));
    const double end = double(t + 1) * size / n;
    last = start + int(touched ? std::ceil(end) : std::floor(end)) - 1;
}

// For a grey the result is the grey value itself, and one zero channel makes it 0 however bright
// the others are. This is the value that is averaged for dithering.
double CubeRootOf(Colour c)
{
    return std::cbrt(double(rastrel::RedOf(c)) * rastrel::GreenOf(c) * rastrel::BlueOf(c));
}

} // namespace

// Works out each frame pixel independently from the generated colours, converts the same picture
// through the library, and demands equality for each mix of picture, frame, fit, background and
// dithering. The third frame is 84x240.
TEST(Fit, ContainAndCoverFollowTheProportionsPixelForPixel)
{
    const Picture pictures[] = {
        {"wide", 300, 60, false},       {"tall", 30, 90, false},      {"square", 50, 50, false},
        {"the frame's", 84, 48, false}, {"small wide", 21, 6, false}, {"wide one-bit", 250, 40, true},
        {"tall one-bit", 20, 70, true},
    };
    const struct {
        int width;
        int height;
    } frames[] = {{84, 48}, {16, 40}, {84, 48 * 300 / 60}};
    const Colour grounds[] = {rastrel::clWhite, rastrel::clBlack};
    for (const Picture& p : pictures) {
        // Seeding from the size gives each picture its own noise and makes a failure repeatable.
        std::mt19937 random(unsigned(p.width * 1000 + p.height));
        std::vector<Colour> colours(std::size_t(p.width * p.height));
        std::vector<int> ink(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            ink[i] = random() % 7 == 0 ? 1 : 0;
            const auto g = std::uint8_t(random());
            colours[i] = p.oneBit ? (ink[i] ? rastrel::clBlack : rastrel::clWhite)
                                  : rastrel::MakeColour(g, std::uint8_t(g ^ 0x55), std::uint8_t(255 - g / 2));
        }
        const testbmp::Bytes bitmap = p.oneBit
                                          ? testbmp::OneBit(p.width, p.height, ink, rastrel::clWhite, rastrel::clBlack)
                                          : testbmp::Rgb24(p.width, p.height, colours);
        auto at = [&](int x, int y) { return colours[std::size_t(y * p.width + x)]; };
        for (const auto& frame : frames)
            for (const Fit fit : {Fit::Stretch, Fit::Contain, Fit::Cover})
                for (const Colour ground : grounds)
                    for (const Dither dither : {Dither::None, Dither::FloydSteinberg}) {
                        // The placement depends only on the fit and the two sizes, so background
                        // and dithering must not move the picture.
                        const Expected e = PlaceByHand(fit, p.width, p.height, frame.width, frame.height);
                        const bool dithered = dither != Dither::None;
                        // Both results are filled for each pixel: levels feed the dithering, cut
                        // holds the plain threshold or ink result and is replaced when dithering
                        // is on.
                        std::vector<double> levels(std::size_t(frame.width * frame.height));
                        std::vector<std::uint8_t> cut(levels.size());
                        for (int y = 0; y < frame.height; ++y)
                            for (int x = 0; x < frame.width; ++x) {
                                const std::size_t i = std::size_t(y * frame.width + x);
                                // Background pixels get a level too, because dithering runs over
                                // the whole frame, bands included. White is level 1.0 and a clear
                                // pixel, black is level 0.0 and a set one.
                                if (x < e.fx || x >= e.fx + e.fw || y < e.fy || y >= e.fy + e.fh) {
                                    levels[i] = ground == rastrel::clWhite ? 1.0 : 0.0;
                                    cut[i] = ground == rastrel::clWhite ? 0 : 1;
                                    continue;
                                }
                                const bool shrinks = e.sw > e.fw || e.sh > e.fh;
                                const bool combine = dithered || p.oneBit;
                                int x0, x1, y0, y1;
                                // Undithered colour pictures take the centre pixel on both axes.
                                // Dithered pictures and shrunk one-bit pictures combine, but
                                // Footprint still decides per axis, so a picture that shrinks only
                                // in height combines rows and samples columns.
                                Footprint(x - e.fx, e.fw, e.sx, e.sw, combine && (dithered || shrinks), !dithered, x0,
                                          x1);
                                Footprint(y - e.fy, e.fh, e.sy, e.sh, combine && (dithered || shrinks), !dithered, y0,
                                          y1);
                                double sum = 0;
                                bool anyInk = false;
                                for (int sy = y0; sy <= y1; ++sy)
                                    for (int sx = x0; sx <= x1; ++sx) {
                                        sum += CubeRootOf(at(sx, sy));
                                        anyInk = anyInk || at(sx, sy) == rastrel::clBlack;
                                    }
                                levels[i] = rastrel::BrightnessLevel(sum / ((x1 - x0 + 1) * (y1 - y0 + 1)),
                                                                     rastrel::kDefaultThreshold);
                                // Used only for colour pictures without dithering, where the
                                // footprint is a single pixel and its first corner is therefore
                                // the sample.
                                const Colour c = at(x0, y0);
                                const std::int32_t product =
                                    std::int32_t(rastrel::RedOf(c)) * rastrel::GreenOf(c) * rastrel::BlueOf(c);
                                // The comparison is strict, so a product equal to the threshold is
                                // set. The largest product, 255 cubed = 16581375, fits easily in
                                // 32 bits.
                                cut[i] = p.oneBit ? (anyInk ? 1 : 0) : (product > rastrel::kDefaultThreshold ? 0 : 1);
                            }
                        // The expected pixels come from the library's own DitherLevels, so the
                        // dithered cases check placement and averaging rather than the dither
                        // pattern itself.
                        if (dithered)
                            cut = rastrel::DitherLevels(levels, frame.width, frame.height, dither);

                        rastrel::ConversionSettings settings;
                        settings.width = frame.width;
                        settings.height = frame.height;
                        settings.fit = fit;
                        settings.background = ground;
                        settings.dither = dither;
                        const auto c = rastrel::ConvertPictureBytes(std::make_shared<rastrel::MemorySource>(bitmap),
                                                                    rastrel::PictureKind::Bmp, settings);
                        ASSERT_TRUE(c) << ErrorOf(c);
                        // The increment sits behind the mismatch test, so it counts wrong pixels
                        // only, and the coordinates are stored just for the first one.
                        int wrong = 0, firstX = -1, firstY = -1;
                        for (int y = 0; y < frame.height; ++y)
                            for (int x = 0; x < frame.width; ++x)
                                if (c->frame.ReadPixel(x, y) != cut[std::size_t(y * frame.width + x)] && wrong++ == 0) {
                                    firstX = x;
                                    firstY = y;
                                }
                        EXPECT_EQ(wrong, 0)
                            << p.name << " " << p.width << "x" << p.height << " onto " << frame.width << "x"
                            << frame.height << " fit " << int(fit) << " ground " << std::hex << ground << std::dec
                            << (dithered ? " dithered" : "") << ", first at " << firstX << "," << firstY;
                    }
    }
}

// The scales are 40/200 = 0.2 for contain, giving 20 rows with 10 spare on either side, and 40/100
// = 0.4 for cover, giving 100 source columns from column 50.
TEST(Fit, ContainPadsOnlyTheLongerSideAndCoverCutsOnlyIt)
{
    // A 2:1 picture on a 1:1 frame: contain leaves bands above and below, cover cuts the sides.
    const struct {
        Fit fit;
        rastrel::Placement placement;
    } cases[] = {
        {Fit::Stretch, {0, 0, 40, 40, 0, 0, 200, 100}},
        {Fit::Contain, {0, 10, 40, 20, 0, 0, 200, 100}},
        {Fit::Cover, {0, 0, 40, 40, 50, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        const rastrel::Placement p = rastrel::PlacementOf(c.fit, 200, 100, 40, 40);
        EXPECT_EQ(std::make_tuple(p.frameX, p.frameY, p.frameWidth, p.frameHeight, p.sourceX, p.sourceY, p.sourceWidth,
                                  p.sourceHeight),
                  std::make_tuple(c.placement.frameX, c.placement.frameY, c.placement.frameWidth,
                                  c.placement.frameHeight, c.placement.sourceX, c.placement.sourceY,
                                  c.placement.sourceWidth, c.placement.sourceHeight))
            << int(c.fit);
    }
    // A sliver never vanishes: at least one pixel of it is shown.
    const rastrel::Placement thin = rastrel::PlacementOf(Fit::Contain, 1000, 1, 84, 48);
    // The scale is 0.084, so the single row would round to a height of 0 and is raised to 1; the
    // 47 spare rows then put it at row 23.
    EXPECT_EQ(thin.frameHeight, 1);
    EXPECT_EQ(thin.frameY, 23);
}
