// Every frame of an animated GIF as a viewer shows it: drawn over what the frames before it
// left, following their disposal methods and transparency, on the chosen background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "bmp_builder.h"
#include "core/converting/animation_conversion.h"
#include "core/reading/gif_reader.h"
#include "picture_fixtures.h"
#include "tests/core/support/error_of.h"

using fixtures::Bytes;
using fixtures::GifAnimation;
using fixtures::GifFrame;
using rastrel::Colour;
using rastrel::ConversionSettings;
using rastrel::MakeColour;
using rastrel::PictureKind;

namespace {

constexpr Colour kWhite = rastrel::clWhite;
constexpr Colour kBlack = rastrel::clBlack;
// Index 2 is the transparent one where a frame has one: black, so that a transparent pixel
// drawn as its colour shows.
const std::vector<Colour> kPalette = {kWhite, kBlack, kBlack, kWhite};

// These are the numbers a GIF stores in a frame's graphic control block. The enum is unscoped so
// that they pass as the plain ints that the helpers and Generate work with.
enum Disposal { kUnspecified = 0, kNone = 1, kBackground = 2, kPrevious = 3 };

// A frame from rows of palette indexes, one digit a pixel.
GifFrame Frame(int left, int top, std::initializer_list<const char*> rows, int disposal = kNone, int transparent = -1)
{
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.height = int(rows.size());
    // The width comes from the first row alone, so the list must not be empty and its rows must be
    // equally long; otherwise the number of indexes would not match width times height.
    frame.width = int(std::strlen(*rows.begin()));
    for (const char* row : rows)
        for (const char* c = row; *c; ++c)
            frame.indexes.push_back(std::uint8_t(*c - '0'));
    frame.disposal = disposal;
    frame.transparent = transparent;
    return frame;
}

// A frame of one index throughout.
GifFrame Block(int left, int top, int width, int height, int index, int disposal = kNone)
{
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    // A width or height of 0 leaves the indexes empty, which is how the test for a frame without
    // pixels builds its input.
    frame.indexes.assign(std::size_t(width * height), std::uint8_t(index));
    frame.disposal = disposal;
    return frame;
}

// A frame as FrameText writes it: '#' set, '.' clear, a line a row.
std::string Art(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows)
        text += std::string(row) + '\n';
    return text;
}

// With the size of the animation's screen, each output pixel stands for one screen pixel, which
// the drawings worked out by hand rely on. The settings not named here keep their defaults.
ConversionSettings AtSize(int width, int height, Colour background = kWhite)
{
    ConversionSettings settings;
    settings.width = width;
    settings.height = height;
    settings.background = background;
    return settings;
}

// A failed conversion comes back as a single "error: ..." entry, so a comparison with the expected
// frames fails and shows the reason. Callers that index the result must check its size first.
std::vector<std::string> FramesOf(const Bytes& gif, const ConversionSettings& settings)
{
    const auto conversion =
        rastrel::ConvertPictureFramesBytes(std::make_shared<rastrel::MemorySource>(gif), PictureKind::Gif, settings);
    std::vector<std::string> frames;
    if (!conversion)
        return {"error: " + ErrorOf(conversion)};
    for (const rastrel::Frame& frame : conversion->frames)
        frames.push_back(fixtures::FrameText(frame));
    return frames;
}

// The list of expected drawings has one entry for each frame, showing the whole screen after that
// frame is drawn and before it is disposed of. The background is the colour passed in the
// settings, seen wherever nothing has been drawn or a frame was cleared.
struct HandCase {
    const char* name;
    GifAnimation animation;
    Colour background;
    std::vector<std::string> expected;
};

// Small animations on an 8 x 8 screen, each frame worked out by hand.
std::vector<HandCase> HandCases()
{
    const GifFrame corner =
        Frame(0, 0, {"11000000", "11000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"});
    // The white lower half makes clearing visible. In the black background case a white block
    // drawn there at (2,4) cannot be seen, but once it is cleared the third drawing has "..####.."
    // in those rows.
    const GifFrame topHalfBlack =
        Frame(0, 0, {"11111111", "11111111", "11111111", "11111111", "00000000", "00000000", "00000000", "00000000"});
    const GifFrame leftColumn =
        Frame(0, 0, {"10000000", "10000000", "10000000", "10000000", "10000000", "10000000", "10000000", "10000000"});
    GifFrame unspecified = Block(2, 5, 2, 3, 1, kUnspecified);
    unspecified.control = false; // no graphic control block at all: drawn and kept
    // With its own table this frame's index 0 paints columns 0 to 3 black. The frame after it has
    // no table, so its "0011" at column 4 is read from the shared palette again and gives
    // "####..##".
    GifFrame localSwapped = Block(0, 0, 4, 8, 0);
    localSwapped.palette = {kBlack, kWhite}; // its 0 is black
    // Row y has its only drawn pixel in column y, so a row put in the wrong place would break the
    // diagonal. The rows are listed from top to bottom, while an interlaced GIF of 8 rows stores
    // them in the order 0, 4, 2, 6, 1, 3, 5, 7.
    GifFrame interlaced =
        Frame(0, 0, {"12222222", "21222222", "22122222", "22212222", "22221222", "22222122", "22222212", "22222221"},
              kNone, 2);
    interlaced.interlaced = true;
    // No frame comes before this one, so undoing it has to bring back the bare screen: the second
    // drawing shows only the block at (4,4).
    const GifFrame firstFrameUndone = Block(0, 0, 4, 4, 1, kPrevious);
    // The left four columns are transparent and the right four black. On a black background the
    // first drawing is therefore black throughout, and only the next frame's two white pixels
    // stand out.
    const GifFrame halfClear =
        Frame(0, 0, {"22221111", "22221111", "22221111", "22221111", "22221111", "22221111", "22221111", "22221111"},
              kNone, 2);

    // Two cases reach past the screen. The 4 x 4 block at (6,6) would cover columns and rows 6 to
    // 9, so only its 2 x 2 corner remains on the 8 x 8 screen. The 8 x 8 first frame at (2,2) does
    // not fit its 4 x 4 screen and becomes the canvas itself, which moves the block at (4,4) to
    // (2,2).
    return {
        {"NoneAndUnspecifiedKeepEachFrame",
         {8, 8, kPalette, {corner, Block(4, 2, 3, 2, 1), unspecified}},
         kWhite,
         {Art({"##......", "##......", "........", "........", "........", "........", "........", "........"}),
          Art({"##......", "##......", "....###.", "....###.", "........", "........", "........", "........"}),
          Art({"##......", "##......", "....###.", "....###.", "........", "..##....", "..##....", "..##...."})}},
        {"BackgroundClearsTheFrameToWhite",
         {8, 8, kPalette, {topHalfBlack, Block(2, 4, 4, 4, 1, kBackground), Block(7, 7, 1, 1, 1)}},
         kWhite,
         {Art({"########", "########", "########", "########", "........", "........", "........", "........"}),
          Art({"########", "########", "########", "########", "..####..", "..####..", "..####..", "..####.."}),
          Art({"########", "########", "########", "########", "........", "........", "........", ".......#"})}},
        {"BackgroundClearsTheFrameToBlack",
         {8, 8, kPalette, {topHalfBlack, Block(2, 4, 4, 4, 0, kBackground), Block(7, 7, 1, 1, 1)}},
         kBlack,
         {Art({"########", "########", "########", "########", "........", "........", "........", "........"}),
          Art({"########", "########", "########", "########", "........", "........", "........", "........"}),
          Art({"########", "########", "########", "########", "..####..", "..####..", "..####..", "..####.#"})}},
        {"PreviousRestoresWhatTheFrameCovered",
         {8, 8, kPalette, {leftColumn, Block(2, 2, 4, 4, 1, kPrevious), Block(6, 0, 2, 2, 1)}},
         kWhite,
         {Art({"#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#......."}),
          Art({"#.......", "#.......", "#.####..", "#.####..", "#.####..", "#.####..", "#.......", "#......."}),
          Art({"#.....##", "#.....##", "#.......", "#.......", "#.......", "#.......", "#.......", "#......."})}},
        {"PreviousAfterTheFirstFrameLeavesTheBareScreen",
         {8, 8, kPalette, {firstFrameUndone, Block(4, 4, 4, 4, 1)}},
         kWhite,
         {Art({"####....", "####....", "####....", "####....", "........", "........", "........", "........"}),
          Art({"........", "........", "........", "........", "....####", "....####", "....####", "....####"})}},
        {"TransparentPixelsShowTheFramesBeneath",
         {8, 8, kPalette, {topHalfBlack, Frame(0, 2, {"02020202", "20202020", "02020202", "20202020"}, kNone, 2)}},
         kWhite,
         {Art({"########", "########", "########", "########", "........", "........", "........", "........"}),
          Art({"########", "########", ".#.#.#.#", "#.#.#.#.", "........", "........", "........", "........"})}},
        {"TransparentPixelsOfTheFirstFrameShowTheBackground",
         {8, 8, kPalette, {halfClear, Block(0, 0, 2, 1, 0)}},
         kBlack,
         {Art({"########", "########", "########", "########", "########", "########", "########", "########"}),
          Art({"..######", "########", "########", "########", "########", "########", "########", "########"})}},
        {"TheScreenAroundASmallFirstFrameIsTheBackground",
         {8, 8, kPalette, {Block(2, 2, 4, 4, 0), Block(0, 0, 1, 1, 0)}},
         kBlack,
         {Art({"########", "########", "##....##", "##....##", "##....##", "##....##", "########", "########"}),
          Art({".#######", "########", "##....##", "##....##", "##....##", "##....##", "########", "########"})}},
        {"ALocalColourTableHoldsForItsFrameOnly",
         {8,
          8,
          kPalette,
          {Block(0, 0, 8, 8, 0), localSwapped,
           Frame(4, 0, {"0011", "0011", "0011", "0011", "0011", "0011", "0011", "0011"})}},
         kWhite,
         {Art({"........", "........", "........", "........", "........", "........", "........", "........"}),
          Art({"####....", "####....", "####....", "####....", "####....", "####....", "####....", "####...."}),
          Art({"####..##", "####..##", "####..##", "####..##", "####..##", "####..##", "####..##", "####..##"})}},
        {"AFramePartlyOffTheScreenIsCut",
         {8, 8, kPalette, {Block(0, 0, 8, 8, 0), Block(6, 6, 4, 4, 1), Block(0, 0, 1, 1, 1)}},
         kWhite,
         {Art({"........", "........", "........", "........", "........", "........", "........", "........"}),
          Art({"........", "........", "........", "........", "........", "........", "......##", "......##"}),
          Art({"#.......", "........", "........", "........", "........", "........", "......##", "......##"})}},
        {"InterlacedFramesLandOnTheirRows",
         {8, 8, kPalette, {Block(0, 0, 8, 8, 0), interlaced}},
         kWhite,
         {Art({"........", "........", "........", "........", "........", "........", "........", "........"}),
          Art({"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"})}},
        // A first frame beyond its screen is taken on its own, as without --frames; the frames
        // after it keep their places relative to it.
        {"AFirstFrameOffItsScreenIsTheCanvas",
         {4, 4, kPalette, {Block(2, 2, 8, 8, 0), Block(4, 4, 2, 2, 1)}},
         kWhite,
         {Art({"........", "........", "........", "........", "........", "........", "........", "........"}),
          Art({"........", "........", "..##....", "..##....", "........", "........", "........", "........"})}},
    };
}

} // namespace

TEST(GifFrames, EachFrameIsWhatAViewerShows)
{
    for (const HandCase& c : HandCases()) {
        const Bytes gif = fixtures::EncodeAnimation(c.animation);
        // The output is 8 x 8 for every case, also for the one that declares a 4 x 4 screen,
        // because its first frame makes the canvas 8 x 8.
        const ConversionSettings settings = AtSize(8, 8, c.background);
        EXPECT_EQ(FramesOf(gif, settings), c.expected) << c.name;

        // Without --frames the same file gives its first frame, and says how many it has.
        const auto first = fixtures::Convert(gif, PictureKind::Gif, settings);
        // The result is dereferenced below, so a failure has to end the test here.
        ASSERT_TRUE(first) << c.name << ": " << ErrorOf(first);
        EXPECT_EQ(fixtures::FrameText(first->frame), c.expected.front()) << c.name;
        // The count covers the whole file although only the first frame was converted.
        EXPECT_EQ(first->pictureFrames, int(c.expected.size())) << c.name;
    }
}

TEST(GifFrames, DelaysAreInMilliseconds)
{
    GifAnimation animation{8, 8, kPalette, {Block(0, 0, 8, 8, 0), Block(1, 1, 2, 2, 1), Block(3, 3, 2, 2, 1)}};
    // A GIF stores delays in hundredths of a second, so 10 and 7 must come out as 100 and 70
    // milliseconds.
    animation.frames[0].delay = 10;
    animation.frames[1].delay = 7;
    // Without a graphic control block a frame has no place for a delay, and 0 is reported.
    animation.frames[2].control = false;
    const auto conversion = rastrel::ConvertPictureFramesBytes(
        std::make_shared<rastrel::MemorySource>(fixtures::EncodeAnimation(animation)), PictureKind::Gif, AtSize(8, 8));
    ASSERT_TRUE(conversion) << ErrorOf(conversion);
    EXPECT_EQ(conversion->delays, (std::vector<int>{100, 70, 0}));
    EXPECT_EQ(conversion->frames.size(), 3u);
}

namespace {

// A pseudo-random animation of two-colour frames (tables of either order, some local, some
// of four entries) at every place, size, disposal and transparency, composited here on its
// own the way a viewer does.
struct Generated {
    GifAnimation animation;
    std::vector<std::vector<Colour>> screens; // what each frame shows
};

// The same seed and size give the same frames, because all choices come from one sequence of
// numbers. Adding, removing or moving a call to next changes everything drawn after it. Each frame
// is drawn on a plain array of colours beside the one being encoded, so the expected screens owe
// nothing to the reader.
Generated Generate(unsigned seed, int width, int height, Colour background)
{
    unsigned state = seed;
    auto next = [&state](int below) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
        // result is taken from the upper 16 bits because the low bits of such a generator repeat
        // after short periods. The bound must be above 0.
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(below));
    };
    const std::vector<std::vector<Colour>> tables = {
        {kWhite, kBlack}, {kBlack, kWhite}, {kBlack, kWhite, kWhite, kBlack}, {kWhite, kWhite, kBlack, kBlack}};
    Generated g;
    g.animation.screenWidth = width;
    g.animation.screenHeight = height;
    g.animation.palette = tables[0];
    std::vector<Colour> screen(std::size_t(width * height), background);
    for (int f = 0; f < 12; ++f) {
        GifFrame frame;
        // Sizes start at 1, and the position is drawn from what the size leaves free, so a frame
        // never crosses the edge. On a screen 20 wide, a frame 5 wide gets a left of 0 to 15, and
        // one 20 wide can only get 0.
        frame.width = 1 + next(width);
        frame.height = 1 + next(height);
        frame.left = next(width - frame.width + 1);
        frame.top = next(height - frame.height + 1);
        // Table 0 is the shared palette, so drawing it leaves the frame without a table of its
        // own; 1 to 3 give it a local one.
        const int table = next(4);
        if (table > 0)
            frame.palette = tables[std::size_t(table)];
        const std::vector<Colour>& colours = table > 0 ? frame.palette : g.animation.palette;
        frame.disposal = next(4);
        // About one frame in three has no transparent index. The others pick one that exists in
        // the table in use, and since the pixels come from the same range, some of them usually
        // have it.
        frame.transparent = next(3) == 0 ? -1 : next(int(colours.size()));
        frame.interlaced = next(3) == 0;
        for (int i = 0; i < frame.width * frame.height; ++i)
            frame.indexes.push_back(std::uint8_t(next(int(colours.size()))));

        // Saved before the frame is drawn, for the disposal that restores. Putting back the whole
        // screen equals putting back the frame's rectangle, since nothing outside it changes in
        // between.
        const std::vector<Colour> before = screen;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const int index = frame.indexes[std::size_t(y * frame.width + x)];
                if (index != frame.transparent)
                    screen[std::size_t((frame.top + y) * width + frame.left + x)] = colours[std::size_t(index)];
            }
        // Recorded after drawing but before disposal, because disposal affects only what the next
        // frame is drawn over.
        g.screens.push_back(screen);
        // The whole rectangle is cleared, including pixels the frame left transparent and so never
        // painted itself.
        if (frame.disposal == kBackground)
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x)
                    screen[std::size_t((frame.top + y) * width + frame.left + x)] = background;
        else if (frame.disposal == kPrevious)
            screen = before;
        g.animation.frames.push_back(frame);
    }
    return g;
}

// Writes a screen in the form of FrameText, so that the two can be compared as strings: a line
// break follows each full row, the last one included. Only exact black counts as set, which
// suffices for screens made of black and white.
std::string TextOf(const std::vector<Colour>& screen, int width)
{
    std::string text;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        text += screen[i] == kBlack ? '#' : '.';
        if ((i + 1) % std::size_t(width) == 0)
            text += '\n';
    }
    return text;
}

} // namespace

// Runs 40 seeds on both backgrounds with 12 frames each, 960 screens in all. A mismatch ends the
// test at once and names the seed and frame, which is enough to generate the same animation again.
TEST(GifFrames, MatchFramesCompositedIndependently)
{
    constexpr int width = 20, height = 16;
    for (unsigned seed = 1; seed <= 40; ++seed)
        for (Colour background : {kWhite, kBlack}) {
            const Generated g = Generate(seed, width, height, background);
            const std::vector<std::string> frames =
                FramesOf(fixtures::EncodeAnimation(g.animation), AtSize(width, height, background));
            // A failed conversion has one entry instead of 12, so it stops here and prints its
            // error text.
            ASSERT_EQ(frames.size(), g.screens.size()) << "seed " << seed << ": " << frames.front();
            for (std::size_t f = 0; f < frames.size(); ++f)
                ASSERT_EQ(frames[f], TextOf(g.screens[f], width)) << "seed " << seed << " frame " << f;
        }
}

// Shrunk, the frames of an animation drawn in two colours keep their thin lines as a one-bit
// bitmap of the same screen does, whatever else their colour tables hold; once a frame draws
// with another colour, each is sampled as a colour bitmap of it is.
TEST(GifFrames, ShrinkAsTheSameScreensAsBitmapsDo)
{
    constexpr int width = 84, height = 48;
    // Neither colour is pure black or white, so the lines cannot be kept just by looking for those
    // two.
    const std::vector<Colour> ink = {MakeColour(250, 250, 200), MakeColour(20, 0, 60)};
    GifAnimation animation{width, height, ink, {}};
    GifFrame first = Block(0, 0, width, height, 0);
    for (int y = 0; y < height; ++y)
        first.indexes[std::size_t(y * width + 41)] = 1; // a one-pixel line that sampling misses
    animation.frames.push_back(first);
    // The table offers four colours, but the line drawn with it uses only index 1, the ink. The
    // second screen therefore still has two colours and must be treated so.
    const std::vector<Colour> more = {ink[0], ink[1], MakeColour(100, 100, 100), kWhite};
    GifFrame across = Block(0, 23, width, 1, 1); // another one, in a frame of its own
    across.palette = more;
    animation.frames.push_back(across);
    // From this frame on the screen holds a third colour, which rules out the one-bit handling
    // even though the block is only 3 x 3 pixels.
    GifFrame grey = Block(10, 10, 3, 3, 2); // a third colour, from now on
    grey.palette = more;
    animation.frames.push_back(grey);

    std::vector<Colour> screen(std::size_t(width * height), ink[0]);
    std::vector<std::vector<Colour>> screens;
    // A simpler compositor than the one in Generate is enough: these frames all stay in place and
    // use no transparent index. The first one fills the screen, so the starting colour does not
    // matter.
    for (const GifFrame& frame : animation.frames) {
        const std::vector<Colour>& colours = frame.palette.empty() ? ink : frame.palette;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                screen[std::size_t((frame.top + y) * width + frame.left + x)] =
                    colours[frame.indexes[std::size_t(y * frame.width + x)]];
        screens.push_back(screen);
    }
    const ConversionSettings settings = AtSize(20, 8);
    const std::vector<std::string> frames = FramesOf(fixtures::EncodeAnimation(animation), settings);
    // The loop below indexes three frames, so a failed conversion with its single entry must stop
    // here.
    ASSERT_EQ(frames.size(), 3u) << frames.front();
    for (std::size_t f = 0; f < 3; ++f) {
        Bytes bitmap;
        // The first two screens are compared with one-bit bitmaps holding the same two colours as
        // their palette. The third has grey in it and needs a 24-bit bitmap.
        if (f < 2) {
            std::vector<int> indexes;
            for (Colour c : screens[f])
                indexes.push_back(c == ink[1] ? 1 : 0);
            bitmap = testbmp::OneBit(width, height, indexes, ink[0], ink[1]);
        } else {
            bitmap = testbmp::Rgb24(width, height, screens[f]);
        }
        const auto expected = fixtures::Convert(bitmap, PictureKind::Bmp, settings);
        ASSERT_TRUE(expected) << ErrorOf(expected);
        EXPECT_EQ(frames[f], fixtures::FrameText(expected->frame)) << "frame " << f;
    }
    // The lines do survive in the two-colour frames and not in the sampled one.
    EXPECT_EQ(std::count(frames[1].begin(), frames[1].end(), '#'), 20 + 8 - 1) << frames[1];
    // A full row and a full column of the 20 x 8 frame share one pixel, so both lines intact make
    // 20 + 8 - 1 = 27. Sampled as colours, the third frame must have fewer.
    EXPECT_LT(std::count(frames[2].begin(), frames[2].end(), '#'), 20 + 8 - 1) << frames[2];
}

namespace {

// Counts the frames and rows a reading delivers.
class CountingSink final : public rastrel::AnimationSink, public rastrel::RowSink {
public:
    // The object serves as its own row sink, so the rows of all frames add up in one counter.
    RowSink& NextFrame(int) override
    {
        ++frames;
        return *this;
    }
    void Begin(const rastrel::CheckedSize&, const std::optional<rastrel::TwoColours>&) override {}
    // Asking for every row makes the row total predictable: the number of frames times the height.
    bool WantsRow(int) const override { return true; }
    void TakeRow(int, const Colour*, int, int) override { ++rows; }

    int frames = 0;
    int rows = 0;
};

// Counts the bytes read from a file held in memory.
class CountingSource final : public rastrel::ByteSource {
public:
    explicit CountingSource(Bytes bytes) : inner_(std::move(bytes)) {}
    std::uint64_t Size() const override { return inner_.Size(); }
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const override
    {
        const std::size_t got = inner_.ReadAt(offset, destination, count);
        // Counts what was delivered, not what was asked for, so a request reaching past the end
        // adds only the bytes that exist.
        read += got;
        return got;
    }

    // Mutable because ReadAt is const in the interface and still has to update the count.
    mutable std::uint64_t read = 0;

private:
    rastrel::MemorySource inner_;
};

// Each frame is a black column one pixel wide, placed at i modulo 8: frame 7 is in the last column
// and frame 8 starts again at the first. Any count thus fits the 8 x 8 screen, and each frame adds
// the same 8 pixels.
GifAnimation Frames(int count)
{
    GifAnimation animation{8, 8, kPalette, {}};
    for (int i = 0; i < count; ++i)
        animation.frames.push_back(Block(i % 8, 0, 1, 8, 1));
    return animation;
}

} // namespace

// Each frame costs its screen at four bytes a pixel, its own pixels and a fixed share.
TEST(GifFrames, AnimationsBeyondTheLimitAreRefusedBeforeAnyFrameIsDecoded)
{
    // That is 256 bytes for the screen, 8 for the frame's own pixels and the fixed share. The
    // limit is three times this sum, so three frames meet it exactly and must pass, while the
    // fourth goes over.
    const std::uint64_t perFrame = 8 * 8 * 4 + 8 + rastrel::kAnimationFrameBytes;
    for (const auto& [frames, refused] : {std::pair<int, bool>{3, false}, {4, true}, {40, true}}) {
        CountingSink sink;
        const std::string error = ErrorOf(rastrel::ReadGifFrames(
            rastrel::MemorySource(fixtures::EncodeAnimation(Frames(frames))), sink, 3 * perFrame, kWhite));
        if (refused) {
            EXPECT_EQ(error, "GIF image is too large (" + std::to_string(frames) + " frames of 8 x 8 pixels).");
            // No call to NextFrame may have happened, which shows that the refusal came before the
            // first frame was handed on.
            EXPECT_EQ(sink.frames, 0) << frames;
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(sink.frames, frames);
            // Three frames of 8 rows make 24.
            EXPECT_EQ(sink.rows, frames * 8);
        }
    }
    // Without --frames only the first frame is decoded, and only its size counts.
    ConversionSettings settings = AtSize(8, 8);
    // The same limit that refuses these 40 frames above.
    settings.maxPictureBytes = 3 * perFrame;
    EXPECT_TRUE(fixtures::Convert(fixtures::EncodeAnimation(Frames(40)), PictureKind::Gif, settings));
}

// The bound grows with the file but not with the number of frames, so a reader that went back to
// the start for each frame would fail at 5 and at 60.
TEST(GifFrames, TheFileIsReadTwiceAtMost)
{
    for (int frames : {1, 5, 60}) {
        const Bytes gif = fixtures::EncodeAnimation(Frames(frames));
        const CountingSource source(gif);
        CountingSink sink;
        // Called without a limit or background, so the defaults must let 60 small frames through.
        ASSERT_EQ(ErrorOf(rastrel::ReadGifFrames(source, sink)), "");
        EXPECT_EQ(sink.frames, frames);
        // Once to count and check, once to decode.
        EXPECT_LE(source.read, 2 * gif.size()) << frames;
    }
}

TEST(GifFrames, ADamagedFileGivesNoFrames)
{
    const Bytes gif = fixtures::EncodeAnimation(Frames(6));
    // The cuts take a single byte off the end, then a few more, then half the file. Even where
    // whole frames remain in front of the cut, none may reach the sink, so the end has to be
    // checked before the first frame is delivered.
    for (std::size_t cut : {gif.size() - 1, gif.size() - 8, gif.size() / 2}) {
        CountingSink sink;
        const std::string error = ErrorOf(
            rastrel::ReadGifFrames(rastrel::MemorySource(Bytes(gif.begin(), gif.begin() + std::ptrdiff_t(cut))), sink));
        EXPECT_EQ(error, "GIF image is not valid (the file ends too early).") << cut;
        EXPECT_EQ(sink.frames, 0) << cut;
    }
    // A file with no frame, and one whose first frame has no pixels.
    CountingSink sink;
    // Only the presence of an error is required here; its wording is left open.
    EXPECT_NE(
        ErrorOf(rastrel::ReadGifFrames(rastrel::MemorySource(fixtures::EncodeAnimation({8, 8, kPalette, {}})), sink)),
        "");
    EXPECT_EQ(ErrorOf(rastrel::ReadGifFrames(
                  rastrel::MemorySource(fixtures::EncodeAnimation({8, 8, kPalette, {Block(0, 0, 0, 0, 0)}})), sink)),
              "GIF image is not valid (a frame without pixels).");
    // Both readings above share this sink, so it shows that neither delivered a frame.
    EXPECT_EQ(sink.frames, 0);
}

// Other kinds of picture, and a GIF of one frame, are one frame with --frames.
TEST(GifFrames, AStillPictureIsOneFrame)
{
    fixtures::PngFields png;
    png.width = 4;
    png.height = 8;
    // 4 x 8 pixels need 32 samples. All of them are 0, which is black, so the converted frame must
    // have all 32 pixels set.
    png.samples.assign(32, 0);
    const Bytes still = fixtures::EncodePng(png);
    const auto frames = rastrel::ConvertPictureFramesBytes(std::make_shared<rastrel::MemorySource>(still),
                                                           PictureKind::Png, AtSize(4, 8));
    ASSERT_TRUE(frames) << ErrorOf(frames);
    ASSERT_EQ(frames->frames.size(), 1u);
    EXPECT_EQ(fixtures::SetPixels(frames->frames[0]), 32);
    // A still picture has no timing; its one frame gets a delay of 0, so delays and frames have
    // the same length.
    EXPECT_EQ(frames->delays, std::vector<int>{0});

    // Eight rows of eight set pixels in the form of FrameText, for a GIF whose only frame is black
    // throughout.
    std::string black;
    for (int y = 0; y < 8; ++y)
        black += "########\n";
    const std::vector<std::string> gif =
        FramesOf(fixtures::EncodeAnimation({8, 8, kPalette, {Block(0, 0, 8, 8, 1)}}), AtSize(8, 8));
    EXPECT_EQ(gif, std::vector<std::string>{black});
}
