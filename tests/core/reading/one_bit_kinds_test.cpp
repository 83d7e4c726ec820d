// The two one-bit kinds that are ours besides BMP: portable bitmaps (P4 and P1) and X bitmaps,
// each written here byte by byte, converted at their own size and compared with the picture
// drawn in the test; then damaged files refused with the kind's message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/converting/frame_conversion.h"
#include "core/platform/byte_source.h"
#include "core/writing/pbm_writer.h"
#include "core/writing/xbm_writer.h"
#include "picture_fixtures.h"
#include "tests/core/support/error_of.h"

using rastrel::PictureKind;

namespace {

// A 10 x 3 picture: '#' is black.
const char* const kPicture[] = {"##.......#", "..#.......", "........#."};

// Joins the rows with a newline after each, the last included, because the result is compared
// whole with the text fixtures::FrameText gives for a frame.
std::string Expected()
{
    std::string text;
    for (const char* row : kPicture)
        text += std::string(row) + '\n';
    return text;
}

// Copies the whole string, zero bytes included, into a memory source that the conversion shares.
// The default 10 x 3 is the size of kPicture, so nothing is scaled unless a caller asks for
// another size. A failure comes back in the Result, for the caller to test before reading the
// frame.
rastrel::Result<rastrel::ConvertedPicture> Convert(const std::string& file, PictureKind kind, int width = 10,
                                                   int height = 3)
{
    rastrel::ConversionSettings settings;
    settings.width = width;
    settings.height = height;
    return rastrel::ConvertPictureBytes(
        std::make_shared<rastrel::MemorySource>(std::vector<std::uint8_t>(file.begin(), file.end())), kind, settings);
}

} // namespace

TEST(OneBitKinds, EachSpellingGivesThePicture)
{
    struct Case {
        const char* what;
        PictureKind kind;
        // A std::string rather than a C string, since P4 pixel data holds zero bytes that would
        // end it early; those entries pass their length.
        std::string file;
    };
    // Ten pixels take two bytes a row. P4 puts the leftmost pixel in the highest bit, so the first
    // row, black at 0, 1 and 9, is C0 40; XBM puts it in the lowest bit, so the same row is 03 02.
    const Case cases[] = {
        {"P4", PictureKind::Pbm, std::string("P4\n10 3\n\xC0\x40\x20\x00\x00\x80", 14)},
        {"P4 with comments and other blanks", PictureKind::Pbm,
         std::string("P4 # made by hand\n10\t# width\r\n3 \xC0\x7F\x20\x00\x00\xBF", 38)}, // padding bits set
        {"P1", PictureKind::Pbm, "P1\n10 3\n1 1 0 0 0 0 0 0 0 1\n0010000000\n0 0 0 0 0 0 0 0 1 0\n"},
        {"XBM", PictureKind::Xbm,
         "#define dot_width 10\n#define dot_height 3\nstatic unsigned char dot_bits[] = {\n"
         "   0x03, 0x02, 0x04, 0x00, 0x00, 0x01};\n"},
        {"XBM with hot spot and char", PictureKind::Xbm,
         "#define dot_width 10\n#define dot_height 3\n#define dot_x_hot 1\n#define dot_y_hot 1\n"
         "static char dot_bits[] = {0x03,0x02,0x04,0x00,0x00,0x01};\n"},
    };
    for (const Case& c : cases) {
        const auto frame = Convert(c.file, c.kind);
        // Must stay an ASSERT: the next line reads through the result, which holds no frame after
        // a failure.
        ASSERT_TRUE(frame) << c.what << ": " << ErrorOf(frame);
        EXPECT_EQ(fixtures::FrameText(frame->frame), Expected()) << c.what;
    }
}

// What the writers make, the readers read back: a picture of every width across a byte edge.
TEST(OneBitKinds, WrittenFilesReadBack)
{
    // Widths 1, 7 and 8 fit one byte a row, 9 needs a second and 17 a third, so both full and
    // partly filled last bytes are covered.
    for (const int width : {1, 7, 8, 9, 17}) {
        rastrel::Frame frame(width, 5);
        // The factor 2 on y shifts the pattern from one row to the next, so swapped or repeated
        // neighbouring rows would show.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 5; ++y)
                frame.WritePixel(x, y, std::uint8_t((x + 2 * y) % 3 == 0));
        const auto pbm = Convert(rastrel::EncodePbm(frame), PictureKind::Pbm, width, 5);
        const auto xbm = Convert(rastrel::EncodeXbm(frame, "icon"), PictureKind::Xbm, width, 5);
        ASSERT_TRUE(pbm) << ErrorOf(pbm);
        ASSERT_TRUE(xbm) << ErrorOf(xbm);
        EXPECT_EQ(fixtures::FrameText(pbm->frame), fixtures::FrameText(frame)) << width;
        EXPECT_EQ(fixtures::FrameText(xbm->frame), fixtures::FrameText(frame)) << width;
    }
}

// A one-pixel line of a large bitmap survives a shrink, as in every one-bit kind.
TEST(OneBitKinds, AThinLineSurvivesAShrink)
{
    // Each frame pixel stands for 8 x 8 source pixels. Row 9 lies in the lower half, rows 8 to 15,
    // so the second frame row must be all black although only 8 of the 64 pixels behind each of
    // its pixels are.
    std::string p1 = "P1 64 16\n";
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            p1 += y == 9 ? "1" : "0";
    const auto frame = Convert(p1, PictureKind::Pbm, 8, 2);
    ASSERT_TRUE(frame) << ErrorOf(frame);
    EXPECT_EQ(fixtures::FrameText(frame->frame), "........\n########\n");
}

TEST(OneBitKinds, DamageIsRefusedWithTheReason)
{
    struct Case {
        PictureKind kind;
        std::string file;
        std::string message;
    };
    // Some entries also fix the order of the checks. The 1000001 x 1 file has no pixel data, yet
    // its size is what gets reported; the last XBM lacks a height too, yet the missing array is
    // named first. The short P4 and XBM entries hold 3 bytes and 1 byte of the 6 needed.
    const Case cases[] = {
        {PictureKind::Pbm, "P5\n1 1\n\xFF", "PBM image is not valid (it does not begin with P4 or P1)."},
        {PictureKind::Pbm, "P4\n10", "PBM image is not valid (the file ends too early)."},
        {PictureKind::Pbm, "P4\nten 3\n", "PBM image is not valid (its size is not two numbers)."},
        {PictureKind::Pbm, "P4\n0 3\n", "PBM image is not valid (it has no pixels)."},
        {PictureKind::Pbm, std::string("P4\n10 3\n\xC0\x40\x20", 11),
         "PBM image is not valid (the file ends too early)."},
        {PictureKind::Pbm, "P1\n2 1\n1 2\n", "PBM image is not valid (its pixels are not 0 or 1)."},
        {PictureKind::Pbm, "P4\n1000001 1\n", "PBM image is too large (1000001 x 1 pixels)."},
        {PictureKind::Xbm, "static unsigned char dot_bits[] = {0x01};",
         "XBM image is not valid (it does not define NAME_width and NAME_height (1 to 1024) for its array NAME_bits)."},
        {PictureKind::Xbm, "#define dot_width 10\n#define dot_height 3\nstatic unsigned char dot_bits[] = {0x03};",
         "XBM image is not valid (the array has 1 byte; the 10x3 frame needs 6)."},
        {PictureKind::Xbm, "#define dot_width 10\n", "XBM image is not valid (the text holds no array initializer)."},
    };
    for (const Case& c : cases) {
        const auto frame = Convert(c.file, c.kind);
        // EXPECT rather than ASSERT lets the remaining files run after one fails, with the
        // expected message as the label.
        EXPECT_FALSE(frame) << c.message;
        EXPECT_EQ(ErrorOf(frame), c.message);
    }
}
