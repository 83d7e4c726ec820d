// What the PNG, JPEG and GIF readers share, in tables across the kinds: transparency is
// paper, two-colour pictures keep thin lines, damage is refused with the kind's message, the
// byte limit, the kind from the extension, and pictures made by other programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bmp_builder.h"
#include "core/converting/animation_conversion.h"
#include "fifo_guard.h"
#include "core/writing/pbm_writer.h"
#include "core/writing/xbm_writer.h"
#include "kind_cases.h"
#include "temp_folder.h"
#include "tests/core/support/error_of.h"

using namespace kinds;
using rastrel::Colour;
using rastrel::ConversionSettings;
using rastrel::MakeColour;
using rastrel::PictureKind;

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

namespace {

// Every fixture of every kind, small enough to be cut at every length.
std::vector<std::pair<PictureKind, Bytes>> AllSmallFixtures()
{
    std::vector<std::pair<PictureKind, Bytes>> all;
    for (const PngCase& c : kPngCases)
        all.emplace_back(PictureKind::Png, MakePng(c, 11, 9).bytes);
    for (JpegCase c : kJpegCases) {
        c.layout.width = 19;
        c.layout.height = 21;
        all.emplace_back(PictureKind::Jpeg, MakeJpeg(c));
    }
    for (const GifCase& c : kGifCases)
        all.emplace_back(PictureKind::Gif, MakeGif(c).bytes);
    return all;
}

const char* KindText(PictureKind kind)
{
    return rastrel::KindRow(kind).name;
}

Bytes AsBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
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
            const auto c = fixtures::Convert(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)), kind);
            ASSERT_FALSE(c) << KindText(kind) << " cut to " << length << " of " << bytes.size();
            ASSERT_EQ(ErrorOf(c).rfind(prefix, 0), 0u) << ErrorOf(c);
        }
    }
}

TEST(Damage, NamesTheKindAndTheReason)
{
    const Bytes png = MakePng({"rgb8", 2, 8, false}).bytes;
    const Bytes jpeg = MakeJpeg(kJpegCases[1]);
    const Bytes gif = MakeGif(kGifCases[0]).bytes;
    Bytes badCrc = png;
    badCrc[30] ^= 0x20;   // in the header chunk's checksum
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
        {PictureKind::Jpeg, Bytes(jpeg.begin(), jpeg.end() - 2),
         "JPEG image is not valid (Premature end of JPEG file)."},
        {PictureKind::Jpeg, png, "JPEG image is not valid (Not a JPEG file: starts with 0x89 0x50)."},
        {PictureKind::Gif, Bytes(gif.begin(), gif.end() - 1), "GIF image is not valid (the file ends too early)."},
        {PictureKind::Gif, png, "GIF image is not valid (not a GIF file)."},
    };
    for (const auto& c : cases) {
        const auto result = fixtures::Convert(c.bytes, c.kind);
        EXPECT_FALSE(result);
        EXPECT_EQ(ErrorOf(result), c.message);
    }
    const auto corrupt = fixtures::Convert(badJpeg, PictureKind::Jpeg);
    ASSERT_FALSE(corrupt);
    EXPECT_EQ(ErrorOf(corrupt).rfind("JPEG image is not valid (Corrupt JPEG data", 0), 0u) << ErrorOf(corrupt);
    EXPECT_EQ(ErrorOf(fixtures::Convert(badGif, PictureKind::Gif)),
              "GIF image is not valid (a frame's code size is above 8 bits).");
}

// giflib's codes become what happened. A GIF cut anywhere, read for its first frame or for
// every frame, ends too early, where giflib says "no screen descriptor" for a cut in the
// header and gives no code at all (once "error 0") for a cut right after a frame's
// descriptor; a code size above 8 bits, which giflib reports as a failed read, and a frame
// whose data ends before its last pixel are named as such.
TEST(Damage, GifMessagesSayWhatHappened)
{
    const std::string endsTooEarly = "GIF image is not valid (the file ends too early).";
    for (const GifCase& c : kGifCases) {
        const Bytes gif = MakeGif(c).bytes;
        for (std::size_t length = 0; length < gif.size(); ++length) {
            const Bytes cut(gif.begin(), gif.begin() + std::ptrdiff_t(length));
            ASSERT_EQ(ErrorOf(fixtures::Convert(cut, PictureKind::Gif)), endsTooEarly)
                << c.name << " cut to " << length;
            const auto frames = rastrel::ConvertPictureFramesBytes(std::make_shared<rastrel::MemorySource>(cut),
                                                                   PictureKind::Gif, ConversionSettings());
            ASSERT_EQ(ErrorOf(frames), endsTooEarly) << c.name << " cut to " << length << ", every frame";
        }
    }
    // Right after the first frame's descriptor, as the files were cut.
    const Bytes gif = MakeGif(kGifCases[0]).bytes;
    const std::size_t image = GifImageAt(kGifCases[0]);
    EXPECT_EQ(
        ErrorOf(fixtures::Convert(Bytes(gif.begin(), gif.begin() + std::ptrdiff_t(image + 10)), PictureKind::Gif)),
        endsTooEarly);

    Bytes badCode = gif;
    badCode[image + 10] = 11;
    EXPECT_EQ(ErrorOf(fixtures::Convert(badCode, PictureKind::Gif)),
              "GIF image is not valid (a frame's code size is above 8 bits).");
    Bytes taller = gif; // the screen and the frame a row taller than the frame's data
    ++taller[8];
    ++taller[image + 7];
    EXPECT_EQ(ErrorOf(fixtures::Convert(taller, PictureKind::Gif)),
              "GIF image is not valid (a frame's data ends before its last pixel).");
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
    const JpegCase progressive{"p", {30, 20, 3, 2, 2, true}};
    const JpegCase baseline{"b", {30, 20, 3, 2, 2, false}};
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
        // The one-bit kinds hold a bit a pixel, rows in whole bytes.
        {PictureKind::Pbm, AsBytes(rastrel::EncodePbm(rastrel::Frame(30, 20))), 4 * 20},
        {PictureKind::Xbm, AsBytes(rastrel::EncodeXbm(rastrel::Frame(30, 20), "icon")), 4 * 20},
    };
    for (const auto& c : cases) {
        ConversionSettings settings;
        settings.maxPictureBytes = c.bytesNeeded;
        EXPECT_TRUE(fixtures::Convert(c.bytes, c.kind, settings)) << KindText(c.kind);
        settings.maxPictureBytes = c.bytesNeeded - 1;
        const auto refused = fixtures::Convert(c.bytes, c.kind, settings);
        EXPECT_EQ(ErrorOf(refused), std::string(KindText(c.kind)) + " image is too large (30 x 20 pixels).");
    }
}

TEST(ByteLimit, AHeaderClaimingAHugePictureIsRefusedAtTheDefaultLimit)
{
    Bytes png = MakePng({"rgb8", 2, 8, false}).bytes;
    PutBig32(png, 16, 100000);
    PutBig32(png, 20, 100000);
    PutBig32(png, 29, Crc32(png.data() + 12, 17));
    EXPECT_EQ(ErrorOf(fixtures::Convert(png, PictureKind::Png)), "PNG image is too large (100000 x 100000 pixels).");

    // A single line small in area but long enough that the tables kept per column would not be.
    for (const auto& [width, height] : {std::pair<std::uint32_t, std::uint32_t>{90000000, 1}, {1, 90000000}}) {
        Bytes line = MakePng({"rgb8", 2, 8, false}).bytes;
        PutBig32(line, 16, width);
        PutBig32(line, 20, height);
        PutBig32(line, 29, Crc32(line.data() + 12, 17));
        EXPECT_EQ(ErrorOf(fixtures::Convert(line, PictureKind::Png)),
                  "PNG image is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels).");
    }

    Bytes jpeg = MakeJpeg(kJpegCases[1]);
    const std::size_t sof = Find(jpeg, "\xFF\xC0");
    jpeg[sof + 5] = jpeg[sof + 7] = 0xEA; // 60000 x 60000
    jpeg[sof + 6] = jpeg[sof + 8] = 0x60;
    EXPECT_EQ(ErrorOf(fixtures::Convert(jpeg, PictureKind::Jpeg)), "JPEG image is too large (60000 x 60000 pixels).");

    Bytes gif = MakeGif(kGifCases[0]).bytes;
    const std::size_t image = GifImageAt(kGifCases[0]);
    for (std::size_t at : {std::size_t(6), std::size_t(8), image + 5, image + 7})
        gif[at] = gif[at + 1] = 0xFF; // screen and frame 65535 x 65535
    EXPECT_EQ(ErrorOf(fixtures::Convert(gif, PictureKind::Gif)), "GIF image is too large (65535 x 65535 pixels).");
}

class PictureFiles : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const Bytes& bytes)
    {
        folder_.Write(name, bytes);
        return folder_.Place(name);
    }
    testfiles::TempFolder folder_;
};

TEST_F(PictureFiles, KindComesFromTheExtensionWithoutRegardToCase)
{
    const Bytes png = MakePng({"rgb8", 2, 8, false}).bytes;
    const Bytes jpeg = MakeJpeg(kJpegCases[1]);
    const Bytes gif = MakeGif(kGifCases[0]).bytes;
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{{"a.png", png},
                                                                                {"b.PNG", png},
                                                                                {"c.jpg", jpeg},
                                                                                {"d.JpEg", jpeg},
                                                                                {"e.JPG", jpeg},
                                                                                {"f.gif", gif},
                                                                                {"g.GIF", gif}}) {
        const auto c = rastrel::ConvertPictureFile(Write(name, bytes), {});
        EXPECT_TRUE(c) << name << ": " << ErrorOf(c);
    }
    EXPECT_EQ(ErrorOf(rastrel::ConvertPictureFile(Write("h.tif", png), {})), "Unknown picture file extension (.tif)");
    EXPECT_EQ(ErrorOf(rastrel::ConvertPictureFile(Write("i.gif", png), {})),
              "GIF image is not valid (not a GIF file).");
    const auto missing = rastrel::ConvertPictureFile(folder_.Place("none.png"), {});
    EXPECT_EQ(ErrorOf(missing).rfind("Cannot open file \"", 0), 0u) << ErrorOf(missing);
}

// Windows has no FIFOs.
#ifndef _WIN32
TEST_F(PictureFiles, AFifoOfAnyKindIsRefusedAtOnceWithTheCannotOpenMessage)
{
    for (const char* name : {"fifo.png", "fifo.jpg", "fifo.gif", "fifo.bmp"}) {
        testfifo::FifoGuard fifo(folder_.Place(name));
        ASSERT_TRUE(fifo.Made()) << name;
        std::string message;
        EXPECT_TRUE(fifo.RunsWithoutWaiting([&] { message = ErrorOf(rastrel::ConvertPictureFile(fifo.Path(), {})); }))
            << name;
        EXPECT_EQ(message, "Cannot open file \"" + fifo.Path().string() + "\". Is a FIFO, not a regular file");
    }
}

// What is no picture file says what it is, with its full path, whatever its name; a name
// without an extension says which extensions the build reads.
TEST_F(PictureFiles, WhatIsNoPictureFileIsNamedForWhatItIs)
{
    std::string extensions;
    for (const std::string& extension : rastrel::ReadableExtensions())
        extensions += (extensions.empty() ? "" : " ") + extension;
    const std::filesystem::path folder = folder_.Place("pictures");
    std::filesystem::create_directory(folder);
    testfifo::FifoGuard fifo(folder_.Place("fifo"));
    ASSERT_TRUE(fifo.Made());
    const std::filesystem::path plain = Write("logo", Bytes{0x42, 0x4D});
    const std::string noExtension =
        ". The name has no extension to tell the picture's kind (this build reads " + extensions + ")";
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder, "Is a directory"},
        {"/dev/null", "Is a device, not a regular file"},
        {fifo.Path(), "Is a FIFO, not a regular file"},
        {plain, noExtension.substr(2)},
        {folder_.Place("missing"), noExtension.substr(2)},
    };
    for (const auto& [path, reason] : cases) {
        std::string message;
        // A structured binding cannot be captured before C++20 (clang refuses it).
        EXPECT_TRUE(fifo.RunsWithoutWaiting([&, &file = path] {
            message = ErrorOf(rastrel::ConvertPictureFile(file, {}));
        })) << path;
        EXPECT_EQ(message, "Cannot open file \"" + path.string() + "\". " + reason) << path;
    }
    // A name with an extension of no picture kind keeps the wrong-extension message.
    EXPECT_EQ(ErrorOf(rastrel::ConvertPictureFile(Write("notes.txt", Bytes{0x42, 0x4D}), {})),
              "Unknown picture file extension (.txt)");
}
#endif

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
            const auto picture = rastrel::ConvertPictureFile(file, settings);
            const auto bitmap = rastrel::ConvertPictureFile(reference, settings);
            ASSERT_TRUE(picture) << file << ": " << ErrorOf(picture);
            ASSERT_TRUE(bitmap) << reference << ": " << ErrorOf(bitmap);
            EXPECT_EQ(fixtures::FrameText(picture->frame), fixtures::FrameText(bitmap->frame))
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
            const auto c = fixtures::Convert(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)), kind);
            ASSERT_FALSE(c) << file.filename() << " cut to " << length;
            ASSERT_NE(ErrorOf(c).find(" image is not valid ("), std::string::npos) << ErrorOf(c);
        }
    }
}
