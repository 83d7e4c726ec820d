// Runs the rastrel-cli program end to end, by its argument vector: natively, and in the
// Windows build under Wine. Only the cases that need a terminal or /dev/full are POSIX's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

#include "../core/support/bmp_builder.h"
#include "../core/support/fifo_guard.h"
#include "../core/support/system_words.h"
#include "converter_runner.h"
#include "core/converting/frame_conversion.h"
#include "core/reading/picture_kinds.h"
#include "core/writing/png_writer.h"
#include "worked_example.h"
#include "tests/core/support/error_of.h"

namespace fs = std::filesystem;
using namespace testbmp;
using converter::CliRun;
using converter::Line;
using converter::Slurp;

namespace {

using CliTest = converter::ConverterTest;

// Text that the converter writes through the C library's text streams (--help, --version):
// its lines as Linux ends them.
std::string Lines(std::string text)
{
    // std::remove only moves the kept characters forward and returns their new end; erase then
    // cuts off the rest. Every CR goes, not just one before an LF, so this is no help for checking
    // the array text, whose CR LF ends are part of what the tests compare.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

} // namespace

// A byte holds eight pixels of one column, so 4 columns of 8 rows make an array of 4 bytes.
// --invert complements each of them: 0x01 becomes 0xFE, 0xFF becomes 0x00, 0x80 becomes 0x7F and
// 0x12 becomes 0xED.
TEST_F(CliTest, ConvertsABitmapIntoTheArrayTextAndOneLineBreak)
{
    const std::string picture = Write("example.bmp", Example1());
    const CliRun run = Cli({"--size", "4x8", picture});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kExample1Text);
    EXPECT_EQ(run.err, "");

    const CliRun inverted = Cli({"--size", "4x8", "--invert", picture});
    EXPECT_EQ(inverted.out, "static const char lcd_image_mas[4] =\r\n{ 0xFE, 0x00, 0x7F, 0xED};\r\n");
}

// The array length shows the default size: 48 rows are 6 banks of eight, and 84 columns times 6 is
// 504. The single grey pixel is stretched over the whole frame, so the array holds one value
// throughout. It comes out clear at the default threshold and set at 2097152: a higher threshold
// turns lighter colours into ink.
TEST_F(CliTest, DefaultFrameIs84x48AndTheThresholdMovesTheCut)
{
    const std::string grey = Write("grey.bmp", Rgb24(1, 1, {rastrel::MakeColour(128, 128, 128)}));
    const CliRun light = Cli({grey});
    EXPECT_EQ(light.exitCode, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this part. The same idiom serves in the tests below.
    EXPECT_EQ(light.out.rfind("static const char lcd_image_mas[504] =\r\n{ 0x00,", 0), 0u);
    const CliRun dark = Cli({"--threshold", "2097152", grey});
    EXPECT_EQ(dark.out.rfind("static const char lcd_image_mas[504] =\r\n{ 0xFF,", 0), 0u);
    // The brace closes right after the last item, so this looks at the last byte, as the line
    // before looks at the first.
    EXPECT_NE(dark.out.find("0xFF};\r\n"), std::string::npos);
}

TEST_F(CliTest, LoadFailuresExitWith1AndTheErrorBoxText)
{
    // These are the first bytes of a JPEG under a .bmp name. The file is refused as a bad bitmap,
    // so the name's extension chooses the reader and the content does not.
    const std::string jpeg = Write("photo.bmp", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const struct {
        std::string argument;
        std::string message;
    } cases[] = {
        {Path("photo.TIF"), "Unknown picture file extension (.TIF)"},
        {Path("missing.bmp"), "Cannot open file \"" + Path("missing.bmp") + "\". " + testwords::MissingFile() + "."},
        {jpeg, "Bitmap image is not valid."},
    };
    // photo.TIF is never created, yet its message is about the extension: that is judged before
    // the file is opened. With one input the message stands alone; the picture's path is put
    // before it only when there are several.
    for (const auto& c : cases) {
        const CliRun run = Cli({c.argument});
        EXPECT_EQ(run.exitCode, 1) << c.argument;
        EXPECT_EQ(run.err, Line(c.message));
        EXPECT_EQ(run.out, "");
    }
}

// The options and their every message are tried in-process (request_test.cpp); here a usage
// error as the program ends it: exit code 2, nothing on standard output, its line and the
// pointer to the help on standard error, and no file touched.
TEST_F(CliTest, UsageErrorsExitWith2AndWriteNothing)
{
    // The picture is a good one, so that in the cases that use it the argument under test is the
    // only thing wrong.
    const std::string picture = Write("example.bmp", Example1());
    const std::string help = Line("Run with --help for more information.");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "give at least one picture (with --from-array, one array text)"},
        {{"--size", "0x8", picture}, "--size: expected WxH with W and H in 1..1024, got \"0x8\""},
        {{"--bogus", picture}, "The following argument was not expected: --bogus"},
        {{"--format", "bmp", "--output", Path("x.bmp"), picture, Path("example2.bmp")},
         "--format bmp, png, xbm and pbm make one picture: give one input"},
    };
    // The last case names this file as its --output. Its old content must outlive the refusal, and
    // the second input of that case, example2.bmp, does not exist: exit code 2 instead of 1 shows
    // that the arguments are judged before a picture is opened.
    WriteText("x.bmp", "kept");
    for (const auto& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(c.arguments);
        EXPECT_EQ(run.out, "") << testing::PrintToString(c.arguments);
        EXPECT_EQ(run.err, Line(c.message) + help) << testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(Slurp(Path("x.bmp")), "kept");
}

TEST_F(CliTest, HelpAndVersion)
{
    const CliRun version = Cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version is compared whole, after Lines has evened out the platform's line ends. The help
    // is only searched for one option, so its wording can change without touching this test.
    EXPECT_EQ(Lines(version.out), "1.0.0.2\n");
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--threshold"), std::string::npos);
}

TEST_F(CliTest, OutputFileIsReplacedOnlyOnSuccess)
{
    const std::string picture = Write("example.bmp", Example1());
    const std::string output = WriteText("image.c", "previous");

    // The output file already exists, so a converter that opened it for writing before it had read
    // the picture would leave it empty here.
    const CliRun failed = Cli({"--output", output, Path("missing.bmp")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(Slurp(output), "previous");

    const CliRun ok = Cli({"--size", "4x8", "--output", output, picture});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(Slurp(output), kExample1Text);
    // The count is taken after one failed and one successful run, so a temporary file left by
    // either would show.
    EXPECT_EQ(Count(), 2u) << "no temporary file is left behind"; // example.bmp, image.c

    // Missing folders are not created on the way to the output. Only the start of the message is
    // looked for, since the reason after it is in the system's words, which differ between
    // platforms.
    const CliRun unwritable = Cli({"--size", "4x8", "--output", Path("no/such/dir/image.c"), picture});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("Cannot create file"), std::string::npos);
}

namespace {

// A W x H picture whose pixels follow a pattern of the seed, in black and white, so that the
// converter at the same frame size takes every pixel as it is.
Bytes PatternPicture(int width, int height, int seed)
{
    // The picture starts white and the loop blackens some pixels. With seed 1, pixel (3, 0) gives
    // 16 % 7 = 2 and turns black, while (1, 0) gives 6 and stays white. A step along a row adds 5
    // and a step down a column adds 3, so rows and columns look different. The diagonal is black
    // for any seed, which gives even a 1 x 1 picture a set pixel.
    std::vector<rastrel::Colour> colours(std::size_t(width * height), 0xFFFFFF);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x * 5 + y * 3 + seed) % 7 < 3 || x == y)
                colours[std::size_t(y * width + x)] = 0;
    return Rgb24(width, height, colours);
}

// Counts matches that do not overlap, since each search starts after the match before it: "aa" is
// found once in "aaa". The part must not be empty, or the search would find the same place again
// and the loop would not end.
std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// One line on standard error: the whole message ends with its only line break.
bool IsOneLine(const std::string& err)
{
    // Both tests are needed: a message with its only break in the middle passes the count but not
    // the last test, and one with two breaks at its end passes the last test but not the count.
    return !err.empty() && CountOf(err, "\n") == 1 && err.back() == '\n';
}

} // namespace

TEST_F(CliTest, NameSetsTheIdentifier)
{
    const std::string picture = Write("example.bmp", Example1());
    const CliRun run = Cli({"--size", "4x8", "--name", "logo_2", picture});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The name given replaces only the identifier; the bytes and the line layout are those of the
    // unnamed run.
    EXPECT_EQ(run.out, "static const char logo_2[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n");
    // A single picture keeps the window's name unless asked otherwise.
    EXPECT_EQ(Cli({"--size", "4x8", "--names-from-files", picture}).out,
              "static const char example[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n");
}

TEST_F(CliTest, SeveralPicturesGiveOneArrayEachInOrderNamedAfterTheirFiles)
{
    const std::string logo = Write("logo.bmp", Example1());
    const std::string bell = Write("icons/bell-icon.bmp", OneBit(4, 8, std::vector<int>(32, 0), 0, 0xFFFFFF));
    // This name tries each rule for making an identifier: only the last extension is dropped, the
    // space and the inner dot become underscores, and the leading digit gets picture_ before it,
    // which gives picture_9_arrow_v2. The bell's folder, icons, does not appear in its array's
    // name.
    const std::string arrow = Write("9 arrow.v2.bmp", Rgb24(4, 8, std::vector<rastrel::Colour>(32, 0xFFFFFF)));
    const CliRun run = Cli({"--size", "4x8", logo, bell, arrow});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // One empty CR LF line parts two arrays, and none follows the last. The bell's pixels are all
    // palette entry 0, black, so its bytes are 0xFF; the white arrow gives 0x00.
    EXPECT_EQ(run.out, "static const char logo[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n"
                       "\r\n"
                       "static const char bell_icon[4] =\r\n{ 0xFF, 0xFF, 0xFF, 0xFF};\r\n"
                       "\r\n"
                       "static const char picture_9_arrow_v2[4] =\r\n{ 0x00, 0x00, 0x00, 0x00};\r\n");
    // The two pictures of one colour are noted, by name, on standard error; the arrays are still written.
    EXPECT_EQ(run.err, Line("Note: " + bell +
                            " comes out all ink (every pixel set). A dark background needs "
                            "--invert; a dark picture needs a lower --threshold.") +
                           Line("Note: " + arrow +
                                " comes out all paper (no pixel set). Light lines on a "
                                "transparent background need --background black; a light picture needs --invert or "
                                "a higher --threshold."));

    const CliRun preview = Cli({"--size", "4x8", "--format", "preview", logo, arrow});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    // Previews use plain LF ends, and an empty line parts them. The white arrow is four lines of
    // four spaces: eight rows, two to a line, with the spaces kept at the line ends.
    EXPECT_EQ(preview.out, "\xE2\x96\x80\xE2\x96\x88 \xE2\x96\x84\n \xE2\x96\x88  \n \xE2\x96\x88 \xE2\x96\x80\n"
                           " \xE2\x96\x88\xE2\x96\x84 \n"
                           "\n"
                           "    \n    \n    \n    \n");

    // A preview names nothing, so two pictures of one name may be shown together.
    const std::string twin = Write("other/logo.bmp", Example1());
    const CliRun twins = Cli({"--size", "4x8", "--format", "preview", logo, twin});
    EXPECT_EQ(twins.exitCode, 0) << twins.err;
}

TEST_F(CliTest, OneFailingPictureWritesNothingAndNamesItsFile)
{
    const std::string logo = Write("logo.bmp", Example1());
    const std::string broken = Write("broken.bmp", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string output = WriteText("pictures.h", "previous");
    const CliRun run = Cli({"--output", output, logo, broken});
    EXPECT_EQ(run.exitCode, 1);
    // With two inputs the message starts with the path of the one that failed. The good picture
    // comes first, so its array was within reach when the second failed, and still nothing of it
    // may be in the output file.
    EXPECT_EQ(run.err, Line(broken + ": Bitmap image is not valid."));
    EXPECT_EQ(Slurp(output), "previous");

    // Standard output cannot be taken back once written, so its being empty shows that every
    // picture is converted before the first byte goes out.
    const CliRun toStandardOutput = Cli({logo, Path("gone.bmp")});
    EXPECT_EQ(toStandardOutput.exitCode, 1);
    EXPECT_EQ(toStandardOutput.out, "");
    EXPECT_EQ(toStandardOutput.err.rfind(Path("gone.bmp") + ": Cannot open file", 0), 0u) << toStandardOutput.err;
    EXPECT_TRUE(IsOneLine(toStandardOutput.err));
}

TEST_F(CliTest, CheckComparesWithTheOutputFileAndWritesNothing)
{
    const std::string picture = Write("example.bmp", Example1());
    const std::string output = Path("image.c");
    // The same arguments serve for each held text below, so only the file's content decides the
    // result.
    const std::vector<std::string> check = {"--size", "4x8", "--check", "--output", output, picture};

    const CliRun missing = Cli(check);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, Line("\"" + output + "\" is missing: run without --check to write it."));
    EXPECT_FALSE(fs::exists(output));

    // Each entry is a content for the output file and whether --check should accept it. The
    // accepted ones differ from the converter's text at most in CR LF against LF, and a file may
    // mix the two. Texts that are longer, shorter or empty, or that have one other byte changed,
    // are out of date.
    const struct {
        std::string held;
        bool upToDate;
    } cases[] = {
        {kExample1Text, true},
        {std::string(kExample1Text) + "\r\n", false},      // longer
        {std::string(kExample1Text).substr(0, 20), false}, // shorter
        // A repository that normalises line ends may hold LF where the text has CR LF.
        {"static const char lcd_image_mas[4] =\n{ 0x01, 0xFF, 0x80, 0x12};\n", true},
        {"static const char lcd_image_mas[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\n", true},
        // Any other byte still counts.
        {"static const char lcd_image_mas[4] =\r{ 0x01, 0xFF, 0x80, 0x12};\r", false},   // CR alone
        {"static const char lcd_image_mas[4] =\n\n{ 0x01, 0xFF, 0x80, 0x12};\n", false}, // one line more
        {"static const char lcd_image_mas[4] =\n{ 0x01, 0xFF, 0x80, 0x12};", false},     // no last line end
        {"static const char lcd_image_mas[4] =\n{ 0x01, 0xFF, 0x80, 0x13};\n", false},
        {"static const char lcd_image_mas[4] = \n{ 0x01, 0xFF, 0x80, 0x12};\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        WriteText("image.c", c.held);
        const CliRun run = Cli(check);
        EXPECT_EQ(run.exitCode, c.upToDate ? 0 : 1) << c.held;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  c.upToDate ? "" : Line("\"" + output + "\" is out of date: run without --check to regenerate it."));
        // The comparison is byte for byte, so it would also catch a file that was rewritten with
        // nothing but its line ends changed.
        EXPECT_EQ(Slurp(output), c.held) << "--check never writes";
    }
    // A picture's bytes are no text: a 10-pixel-wide bitmap holds the byte 10 in its header, and
    // a CR put before it makes the file differ.
    const std::string bitmap = Path("image.bmp");
    ASSERT_EQ(Cli({"--size", "10x8", "--format", "bmp", "--output", bitmap, picture}).exitCode, 0);
    std::string bytes = Slurp(bitmap);
    // insert throws when its position is npos, so the byte must be known to exist first.
    ASSERT_NE(bytes.find('\n'), std::string::npos);
    // The first byte 10 is the width at offset 18: before it lie BM, the file size 94, four
    // reserved bytes, the data offset 62 and the header size 40. With the CR before it the file
    // differs from a fresh one only by CR LF against LF, which the rule for texts would accept;
    // exit code 1 shows that bitmaps are compared exactly.
    bytes.insert(bytes.find('\n'), "\r");
    WriteText("image.bmp", bytes);
    EXPECT_EQ(Cli({"--size", "10x8", "--format", "bmp", "--check", "--output", bitmap, picture}).exitCode, 1);
    // A picture that cannot be read fails the check as it fails the conversion.
    WriteText("image.c", kExample1Text);
    EXPECT_EQ(Cli({"--check", "--output", output, Path("gone.bmp")}).exitCode, 1);
}

TEST_F(CliTest, PreviewShowsTwoRowsALineWithBlockCharacters)
{
    const std::string picture = Write("example.bmp", Example1());
    // The bytes 0x01, 0xFF, 0x80 and 0x12 list the set rows of columns 0 to 3, with bit 0 as the
    // top row. 0x12 has bits 1 and 4: row 1 is the lower half of the first line and row 4 the
    // upper half of the third, which puts those two half blocks in the last column.
    const CliRun run = Cli({"--size", "4x8", "--format", "preview", picture});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Column 0 top only, column 1 full, column 2 bottom only, column 3 rows 1 and 4.
    EXPECT_EQ(run.out, "\xE2\x96\x80\xE2\x96\x88 \xE2\x96\x84\n"
                       " \xE2\x96\x88  \n"
                       " \xE2\x96\x88 \xE2\x96\x80\n"
                       " \xE2\x96\x88\xE2\x96\x84 \n");
}

TEST_F(CliTest, BitmapFormatIsAOneBitPictureOfTheFrame)
{
    const std::string picture = Write("example.bmp", Example1());
    const CliRun run = Cli({"--size", "4x8", "--format", "bmp", picture});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Bytes bytes(run.out.begin(), run.out.end());
    // The headers and palette take 14 + 40 + 2 * 4 = 62 bytes. A row of 4 pixels needs one byte
    // but is padded to 4, and there are 8 rows, so the file has 94 bytes. The ASSERT stops the
    // test here, since decoding a file of another size would say little.
    ASSERT_EQ(bytes.size(), 62u + 8 * 4);
    const rastrel::Picture written = MustDecode(bytes);
    EXPECT_EQ(written.Width(), 4);
    EXPECT_EQ(written.Height(), 8);
    EXPECT_TRUE(written.IsOneBit());
    EXPECT_EQ(written.Colours()[0], 0u);
    EXPECT_EQ(written.Colours()[1], 0xFFFFFFu);
    // The source is black and white and has the frame's own size, so conversion must leave each
    // pixel as it was, and the two pictures can be compared place by place.
    const rastrel::Picture original = MustDecode(Example1());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelOf(written, x, y), PixelOf(original, x, y)) << x << "," << y;

    // The same bytes go to --output.
    EXPECT_EQ(Cli({"--size", "4x8", "--format", "bmp", "--output", Path("out.bmp"), picture}).exitCode, 0);
    // Standard output and the file must agree to the byte, which fails if either path translates
    // line ends in picture data.
    EXPECT_EQ(Slurp(Path("out.bmp")), run.out);
}

TEST_F(CliTest, RoundTripsPictureTextPictureTextForSeveralFrameSizes)
{
    // Heights such as 9, 12, 37 and 47 are no multiple of eight and leave the last bank partly
    // unused: 12x47 takes 6 banks, 72 bytes, with one spare row. 300x9 takes 2 banks, 600 bytes.
    const char* sizes[] = {"4x8", "84x48", "20x16", "30x12", "84x9", "12x47",
                           // panels larger than the window's frame, and the smallest
                           "128x64", "102x37", "132x64", "300x9", "1x1"};
    int seed = 0;
    for (const std::string size : sizes) {
        // stoi stops at the first character that is no digit, so "84x48" gives 84 here, and the
        // text after the x gives 48 in the next line.
        const int width = std::stoi(size);
        const int height = std::stoi(size.substr(size.find('x') + 1));
        // The seed grows by one for each size, so a result left over from the round before would
        // not match. Further down the first picture is built again from the same seed, which must
        // therefore not be raised a second time.
        const std::string picture = Write("picture.bmp", PatternPicture(width, height, ++seed));
        const CliRun text = Cli({"--size", size, picture});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        const std::string array = WriteText("picture.h", text.out);

        // --size is repeated because the plain array text tells only how many bytes there are: 504
        // bytes may be 84x48 or just as well 42x96.
        const CliRun back = Cli({"--from-array", "--size", size, "--format", "bmp", array});
        ASSERT_EQ(back.exitCode, 0) << back.err;
        const CliRun again = Cli({"--size", size, WriteText("back.bmp", back.out)});
        EXPECT_EQ(again.out, text.out) << size;

        // Text to text is the identity for our own output.
        EXPECT_EQ(Cli({"--from-array", "--size", size, array}).out, text.out) << size;
        // And the picture that came back holds the pixels of the first.
        const rastrel::Picture first = MustDecode(PatternPicture(width, height, seed));
        const rastrel::Picture second = MustDecode(Bytes(back.out.begin(), back.out.end()));
        // ASSERT ends the test at the first wrong pixel instead of printing one failure for each
        // of up to 8448 pixels of the 132x64 frame.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(PixelOf(second, x, y), PixelOf(first, x, y)) << size << " at " << x << "," << y;
    }
}

TEST_F(CliTest, FromArrayReadsEveryLiteralStyleFromAFileOrStandardInput)
{
    // The result carries the default name even where the input calls its array logo: the name in
    // the text read is not taken over.
    const std::string expected = "static const char lcd_image_mas[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n";
    // All of these spell the same four bytes, as 128 is 0x80 and 18 is 0x12. They cover both cases
    // of the hex and binary prefixes, a comma after the last item, and a number with a suffix. The
    // fifth also has a list inside a comment, which must be skipped, and a second list after the
    // array, which must be left unread: the first real initializer counts.
    const char* texts[] = {
        "{ 0x01, 0xFF, 0x80, 0x12 }",
        "{ 0X01, 0Xff, 0x80, 0x12, }",
        "{ 1, 255, 128, 18 }",
        "{ 0b00000001, 0B11111111, 0b10000000, 0b00010010 }",
        "// the logo\n/* { 9, 9 } */ const unsigned char logo[] = {\n  1,   // top\n  0xFF, 0x80,\n 0x12u\n}; { 7 }",
        "static const char lcd_image_mas[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n",
    };
    for (const std::string text : texts) {
        const CliRun fromInput = CliReading({"--size", "4x8", "--from-array", "-"}, text);
        EXPECT_EQ(fromInput.exitCode, 0) << text << ": " << fromInput.err;
        EXPECT_EQ(fromInput.out, expected) << text;
        EXPECT_EQ(Cli({"--size", "4x8", "--from-array", WriteText("array.c", text)}).out, expected) << text;
    }
    // --invert swaps the array's pixels as it swaps a picture's.
    const CliRun inverted = CliReading({"--size", "4x8", "--invert", "--from-array", "-"}, texts[0]);
    EXPECT_EQ(inverted.exitCode, 0) << inverted.err;
    EXPECT_EQ(inverted.out, "static const char lcd_image_mas[4] =\r\n{ 0xFE, 0x00, 0x7F, 0xED};\r\n");
    // The default frame is 84 x 48.
    std::string zeros = "{";
    // The 504 items match the default frame exactly, so the run needs no --size. The list ends
    // with a comma before the brace, which is allowed.
    for (int i = 0; i < 504; ++i)
        zeros += "0,";
    const CliRun full = CliReading({"--from-array", "--name", "blank", "-"}, zeros + "}");
    EXPECT_EQ(full.exitCode, 0) << full.err;
    EXPECT_EQ(full.out.rfind("static const char blank[504] =\r\n{ 0x00,", 0), 0u);
}

TEST_F(CliTest, FromArrayRefusalsSayWhatIsWrongOnOneLine)
{
    // Items are counted from 1 and quoted as they were typed, so 0x1FF stays hexadecimal. A line
    // break inside an item is shown as one space, "2 3", which keeps the message on one line. A
    // frame of 4x12 needs 8 bytes because 12 rows take two banks of 4.
    const struct {
        std::string text;
        std::string size;
        std::string message;
    } cases[] = {
        {"{ 1, 2, 3 }", "4x8", "The array has 3 bytes; the 4x8 frame needs 4."},
        {"{ 1, 2, 3, 4, 5 }", "4x8", "The array has 5 bytes; the 4x8 frame needs 4."},
        {"{ 1, 2, 3, 4 }", "84x48", "The array has 4 bytes; the 84x48 frame needs 504."},
        {"{ 1, 2, 3, 4 }", "4x12", "The array has 4 bytes; the 4x12 frame needs 8."},
        {"{ 1, 256, 3, 4 }", "4x8", "Array item 2 (256) is above 255."},
        {"{ 1, 2, 0x1FF, 4 }", "4x8", "Array item 3 (0x1FF) is above 255."},
        {"{ 1, two, 3, 4 }", "4x8", "Array item 2 (two) is not a number."},
        {"{ 1, -2, 3, 4 }", "4x8", "Array item 2 (-2) is not a number."},
        {"{ 1,\n 2\n 3, 4 }", "4x8", "Array item 2 (2 3) is not a number."},
        {"no initializer here", "4x8", "The text holds no array initializer."},
        {"", "4x8", "The text holds no array initializer."},
        {"{ 1, 2, 3, 4", "4x8", "The array initializer has no closing brace."},
    };
    for (const auto& c : cases) {
        // The texts with a bad item have the right number of items for 4x8, so each case has one
        // fault and the test does not depend on which check runs first.
        const CliRun run = CliReading({"--from-array", "--size", c.size, "-"}, c.text);
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_EQ(run.out, "") << c.text;
        EXPECT_EQ(run.err, Line(c.message)) << c.text;
    }
    const CliRun missing = Cli({"--from-array", Path("none.h")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, Line("Cannot open file \"" + Path("none.h") + "\". " + testwords::MissingFile() + "."));
}

// Every file the converter opens, reads or writes is named by its full path, with the
// system's reason in the platform's own words.
TEST_F(CliTest, FilesThatCannotBeUsedGiveTheSystemsReasonAndTheFullPath)
{
    const std::string picture = Write("example.bmp", Example1());
    // The folder has a picture's extension, so the converter gets past the check of the name and
    // fails on the folder itself.
    fs::create_directories(Place("folder.bmp"));
    const std::string folder = Path("folder.bmp");
    std::error_code noPath;
    // The overload with an error code returns an empty path where no relative one exists, instead
    // of throwing; the test for empty further down relies on this.
    const std::string typedFolder = fs::relative(Place("folder.bmp"), noPath).u8string();
    const std::string missing = Path("missing.bmp");
    const std::string noFolder = Path("no/such/image.c");
    // Builds the expected line from its three changing parts. A folder or file that is read cannot
    // be "opened", one that is written cannot be "created", and --check only reads its output
    // file, so its case says open.
    auto message = [](const char* verb, const std::string& path, const std::string& reason) {
        return Line(std::string("Cannot ") + verb + " file \"" + path + "\". " + reason + ".");
    };
    struct Case {
        const char* way;
        std::vector<std::string> arguments;
        std::string message;
    };
    // A vector and not a plain array, since the case with the relative path is added only where
    // such a path exists. That case types a relative path but expects the full one in the message.
    std::vector<Case> cases = {
        {"picture, missing", {missing}, message("open", missing, testwords::MissingFile())},
        {"picture, a folder", {folder}, message("open", folder, testwords::Folder())},
        {"--from-array, missing", {"--from-array", missing}, message("open", missing, testwords::MissingFile())},
        {"--from-array, a folder", {"--from-array", folder}, message("open", folder, testwords::Folder())},
        {"--output, a folder", {"--output", folder, picture}, message("create", folder, testwords::Folder())},
        {"--output, no such folder",
         {"--output", noFolder, picture},
         message("create", noFolder, testwords::MissingFolder())},
        {"--check, a folder", {"--check", "--output", folder, picture}, message("open", folder, testwords::Folder())},
    };
    // From another drive than the test's folder (under Wine, for one) no relative path leads there.
    if (!typedFolder.empty())
        cases.push_back({"--check, a folder typed relative",
                         {"--check", "--output", typedFolder, picture},
                         message("open", folder, testwords::Folder())});
    for (const auto& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.way;
        EXPECT_EQ(run.err, c.message) << c.way;
        EXPECT_EQ(run.out, "") << c.way;
    }
}

#ifndef _WIN32

// A FIFO would hold the converter in its open call until another program wrote to it.
TEST_F(CliTest, AFifoAsPictureOrArrayIsRefusedAtOnce)
{
    // Each FIFO has the extension that its way of reading asks for, so none is refused for its
    // name.
    testfifo::FifoGuard picture(Place("fifo.bmp"));
    testfifo::FifoGuard array(Place("fifo.h"));
    testfifo::FifoGuard animation(Place("fifo.gif"));
    ASSERT_TRUE(picture.Made() && array.Made() && animation.Made());
    converter::Streams streams;
    // Puts a bound on the wait: a converter stuck in its open call is reported as timed out and
    // does not hold up the tests for good.
    streams.patience = std::chrono::seconds(20);
    struct Case {
        std::vector<std::string> arguments;
        std::string fifo;
    };
    std::vector<Case> cases = {
        {{picture.Path().string()}, picture.Path().string()},
        {{"--output", Path("out.h"), picture.Path().string()}, picture.Path().string()},
        {{"--from-array", array.Path().string()}, array.Path().string()},
    };
    // The --frames case reads a GIF; in a build without that reader the message would be a
    // different one, so the case is left out.
    if (rastrel::KindRow(rastrel::PictureKind::Gif).read)
        cases.push_back({{"--frames", animation.Path().string()}, animation.Path().string()});
    for (const auto& c : cases) {
        const CliRun run = CliWith(c.arguments, streams);
        EXPECT_FALSE(run.timedOut) << c.fifo;
        EXPECT_EQ(run.exitCode, 1) << c.fifo;
        EXPECT_EQ(run.err, "Cannot open file \"" + c.fifo + "\". Is a FIFO, not a regular file.\n");
        EXPECT_EQ(run.out, "");
    }
    // One case gives an --output, and a refused input must not create that file.
    EXPECT_FALSE(fs::exists(Place("out.h")));
}

// Past `ulimit -f` a write fails with its error instead of the signal ending the program.
TEST_F(CliTest, AWriteCutByTheFileSizeLimitFailsCleanly)
{
    const std::string picture = Write("example.bmp", Example1()); // at 84 x 48, over 2 kB of text
    const std::string output = WriteText("image.c", "previous");
    converter::Streams limited;
    // The limit is below the size of the text, so the file can be created and the write fails
    // partway. That is why the message says "write" and not "create", and why there is a
    // half-filled temporary file to clear away.
    limited.fileSizeLimit = 1024;
    const CliRun toFile = CliWith({"--output", output, picture}, limited);
    EXPECT_EQ(toFile.exitCode, 1);
    EXPECT_EQ(toFile.err, "Cannot write file \"" + output + "\". File too large.\n");
    EXPECT_EQ(Slurp(output), "previous");
    EXPECT_EQ(Count(), 2u) << "the temporary file is removed"; // example.bmp, image.c

    const CliRun toStandardOutput = CliWith({picture}, limited);
    EXPECT_EQ(toStandardOutput.exitCode, 1);
    EXPECT_EQ(toStandardOutput.err, "Cannot write to standard output. File too large.\n");
}

// --output through a symbolic link replaces the link's target, in the target's folder, and
// leaves the link; a file replaced keeps its permission bits.
TEST_F(CliTest, OutputThroughALinkWritesItsTargetAndKeepsPermissionBits)
{
    const std::string picture = Write("example.bmp", Example1());
    const fs::path target = Place("real/image.c");
    WriteText("real/image.c", "previous");
    // These bits are 0640. Others get no access, unlike in the 0644 that a new file has under a
    // common umask, so bits that were not carried over would show.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, mode);
    fs::create_directories(Place("links"));
    const fs::path link = Place("links/image.c");
    // A relative link counts from the folder that holds it, here links, and not from the current
    // folder. Resolved from the wrong place it would lead elsewhere, and the target would keep its
    // old text.
    fs::create_symlink("../real/image.c", link);

    const CliRun run = Cli({"--size", "4x8", "--output", link.string(), picture});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    // Reading the link back shows that it is the same one; a plain file renamed onto it would have
    // taken its place and left the target unchanged.
    EXPECT_EQ(fs::read_symlink(link), "../real/image.c");
    EXPECT_EQ(Slurp(target), kExample1Text);
    EXPECT_EQ(fs::status(target).permissions(), mode);
    EXPECT_EQ(Count("real"), 1u) << "no temporary file beside the target";
    EXPECT_EQ(Count("links"), 1u);

    const std::string script = WriteText("run.sh", "previous");
    // These bits are 0750. A newly created file normally has no execute bits, so finding them
    // afterwards means that they were copied from the old file.
    const fs::perms executable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    fs::permissions(script, executable);
    EXPECT_EQ(Cli({"--size", "4x8", "--output", script, picture}).exitCode, 0);
    EXPECT_EQ(Slurp(script), kExample1Text);
    EXPECT_EQ(fs::status(script).permissions(), executable);
}

TEST_F(CliTest, WriteFailuresNameTheDestinationAndTheReason)
{
    const std::string picture = Write("example.bmp", Example1());
    // /dev/full can be opened, and each write to it fails for lack of space, so its cases say
    // "write". The last case fails before there is a file to write to and says "create". The
    // formats are tried apart because text and picture bytes must both report the failure.
    const struct {
        std::vector<std::string> arguments;
        std::string output;
        std::string message;
    } cases[] = {
        {{picture}, "/dev/full", "Cannot write to standard output. No space left on device.\n"},
        {{"--format", "bmp", picture}, "/dev/full", "Cannot write to standard output. No space left on device.\n"},
        {{"--format", "preview", picture}, "/dev/full", "Cannot write to standard output. No space left on device.\n"},
        {{"--output", "/dev/full", picture}, "", "Cannot write file \"/dev/full\". No space left on device.\n"},
        {{"--output", Path("no/such/dir/image.c"), picture},
         "",
         "Cannot create file \"" + Path("no/such/dir/image.c") + "\". No such file or directory.\n"},
    };
    for (const auto& c : cases) {
        converter::Streams streams;
        streams.out = c.output;
        const CliRun run = CliWith(c.arguments, streams);
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(c.arguments);
        EXPECT_EQ(run.err, c.message) << testing::PrintToString(c.arguments);
    }
    // A device named by --output is written to, never replaced by a plain file.
    EXPECT_EQ(Cli({"--output", "/dev/null", picture}).exitCode, 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(CliTest, PicturesAreNotWrittenToATerminal)
{
    // This opens the controlling side of a new pseudo-terminal. O_NOCTTY keeps it from becoming
    // the controlling terminal of the test program itself.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0)
        GTEST_SKIP() << "no pseudo-terminal here";
    // The other side can be opened only after grantpt and unlockpt, so both come before its name
    // is passed on as the converter's standard output. The controlling side stays open until the
    // last run is done, since the other side is of no use without it.
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    converter::Streams toScreen;
    toScreen.out = ::ptsname(terminal);
    const std::string picture = Write("example.bmp", Example1());
    // PNG is added only where it can be written: without the library the refusal would be about
    // the missing format and not about the terminal.
    std::vector<std::string> formats{"bmp"};
    if (rastrel::CanEncodePng())
        formats.push_back("png");
    for (const std::string& format : formats) {
        const CliRun run = CliWith({"--format", format, picture}, toScreen);
        // Exit code 2 marks this as a usage error: the conversion is fine, but the command line
        // gives the bytes no fitting place to go.
        EXPECT_EQ(run.exitCode, 2) << format;
        EXPECT_EQ(run.err, "A picture is not written to a terminal: give --output FILE or redirect standard output.\n");
        // With --output the terminal does not matter.
        const CliRun toFile = CliWith({"--format", format, "--output", Path("x.pic"), picture}, toScreen);
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    }
    // Text formats go to the terminal as usual.
    EXPECT_EQ(CliWith({"--format", "preview", picture}, toScreen).exitCode, 0);
    ::close(terminal);
}

#endif

TEST_F(CliTest, PngFormatIsAOneBitPictureOfTheFrame)
{
    const std::string picture = Write("example.bmp", Example1());
    const CliRun run = Cli({"--size", "4x8", "--format", "png", picture});
    // A build without PNG support must refuse the format as a usage error and write nothing; the
    // rest of the test then has nothing to look at.
    if (!rastrel::CanEncodePng()) {
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("--format png is not available"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The header says 4 x 8 pixels of one bit, grey; the core's own reader gives them back.
    ASSERT_GE(run.out.size(), 26u);
    // A PNG starts with an 8-byte signature and the 4-byte length of its first chunk, so the
    // chunk's name lies at 12, the width at 16 and the height at 20, high byte first. The length
    // 12 is passed because a string built from the literal alone would end at its first zero byte.
    EXPECT_EQ(run.out.substr(12, 12), std::string("IHDR\0\0\0\x04\0\0\0\x08", 12));
    // Byte 24 is the bit depth and byte 25 the colour type, where 0 is greyscale. The size check
    // above makes sure that both exist.
    EXPECT_EQ(run.out[24], 1);
    EXPECT_EQ(run.out[25], 0);
    rastrel::ConversionSettings size;
    size.width = 4;
    size.height = 8;
    // Reading the file back at its own size tests the pixels as well as the header. A black pixel,
    // 0 in the source, must come back as a set one, so a picture written with black and white
    // swapped would fail in the loop below.
    const auto back = rastrel::ConvertPictureBytes(
        std::make_shared<rastrel::MemorySource>(std::vector<std::uint8_t>(run.out.begin(), run.out.end())),
        rastrel::PictureKind::Png, size);
    ASSERT_TRUE(back) << ErrorOf(back);
    const rastrel::Picture original = MustDecode(Example1());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(back->frame.ReadPixel(x, y), PixelOf(original, x, y) == 0 ? 1 : 0) << x << "," << y;
}

TEST_F(CliTest, DitherIsOneOfTheMethods)
{
    const std::string picture = Write("example.bmp", Example1());
    // The last entry repeats a method with a capital letter, so the case of the name does not
    // matter. An unknown method, as in the last line of this test, is a usage error.
    for (const char* method : {"none", "floyd-steinberg", "atkinson", "ordered", "Ordered"}) {
        const CliRun run = Cli({"--size", "4x8", "--dither", method, picture});
        EXPECT_EQ(run.exitCode, 0) << method << ": " << run.err;
    }
    // Black and white stay as they are whatever the method; without dithering nothing changes.
    EXPECT_EQ(Cli({"--size", "4x8", "--dither", "none", picture}).out, kExample1Text);
    EXPECT_EQ(Cli({"--size", "4x8", "--dither", "diffuse", picture}).exitCode, 2);
}

TEST_F(CliTest, FitShapesThePictureAndIsNamedInTheHeader)
{
    // A black 8 x 2 bar: contain on 4 x 8 puts a 4 x 1 bar in row 3 (of 0..7, the extra row below) on white or black, cover
    // fills the frame with its middle, stretch fills it with the whole bar.
    const std::string bar = Write("bar.bmp", Rgb24(8, 2, std::vector<rastrel::Colour>(16, rastrel::clBlack)));
    // The case without options equals stretch, the default. Cover scales the bar by 4 to 32 x 8
    // and keeps the middle 4 columns, all black. Contain scales it by a half to 4 x 1; row 3 is
    // bit 3, so each column is 0x08, and --invert makes that 0xF7. On a black background bar and
    // ground are both set, which gives 0xFF.
    const struct {
        std::vector<std::string> options;
        const char* bytes;
    } cases[] = {
        {{}, "{ 0xFF, 0xFF, 0xFF, 0xFF}"},
        {{"--fit", "stretch"}, "{ 0xFF, 0xFF, 0xFF, 0xFF}"},
        {{"--fit", "cover"}, "{ 0xFF, 0xFF, 0xFF, 0xFF}"},
        {{"--fit", "Contain"}, "{ 0x08, 0x08, 0x08, 0x08}"},
        {{"--fit", "contain", "--background", "black"}, "{ 0xFF, 0xFF, 0xFF, 0xFF}"},
        {{"--fit", "contain", "--invert"}, "{ 0xF7, 0xF7, 0xF7, 0xF7}"},
        {{"--fit", "contain", "--dither", "atkinson"}, "{ 0x08, 0x08, 0x08, 0x08}"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--size", "4x8"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(bar);
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 0) << c.bytes << ": " << run.err;
        // Only the list of bytes is looked for, as the name and the length are the same in each
        // case.
        EXPECT_NE(run.out.find(c.bytes), std::string::npos) << run.out;
    }
    const CliRun header = Cli({"--size", "4x8", "--fit", "cover", "--format", "header", bar});
    // The header's first line names --fit when it was given; the next check shows that without the
    // option the line says nothing of it.
    EXPECT_NE(header.out.find("with --size 4x8 --threshold 2074602 --fit cover */"), std::string::npos) << header.out;
    EXPECT_EQ(Cli({"--size", "4x8", "--format", "header", bar}).out.find("--fit"), std::string::npos);
    EXPECT_EQ(Cli({"--fit", "squash", bar}).exitCode, 2);
    // An array already has the frame's layout, so there is no picture to fit, and the option is
    // refused instead of being passed over in silence.
    const CliRun array = CliReading({"--size", "4x8", "--from-array", "--fit", "contain", "-"}, kExample1Text);
    EXPECT_EQ(array.exitCode, 2);
    EXPECT_NE(array.err.find("--fit shapes a picture for the frame"), std::string::npos) << array.err;
}

TEST_F(CliTest, HeaderFormatForFirmware)
{
    const std::string logo = Write("logo.bmp", PatternPicture(102, 37, 1));
    const std::string bell = Write("icons/bell-icon.bmp", PatternPicture(102, 37, 2));
    const std::string output = Path("my-pictures.h");
    const CliRun run = Cli({"--size", "102x37", "--format", "header", "--output", output, logo, bell});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string header = Slurp(output);
    // The guard comes from the output file's name: my-pictures.h gives MY_PICTURES_H. The comment
    // names the pictures without their folders, which the comparison with the second header
    // further down depends on.
    EXPECT_EQ(header.rfind("/* Made by rastrel-cli from logo.bmp, bell-icon.bmp with --size 102x37 --threshold "
                           "2074602 */\n#ifndef MY_PICTURES_H\n#define MY_PICTURES_H\n",
                           0),
              0u)
        << header;
    // The header has plain LF ends, whereas the array text on its own has CR LF.
    EXPECT_EQ(header.find('\r'), std::string::npos);
    // 37 rows need 5 banks, and 102 times 5 is 510. A frame of 51x74 needs 10 banks of 51 bytes,
    // also 510, so the last run of this test can lay that size over the same array although the
    // header states another.
    EXPECT_NE(
        header.find(
            "#define LOGO_WIDTH 102\n#define LOGO_HEIGHT 37\nstatic const uint8_t logo[510] RASTREL_PROGMEM =\n{ 0x"),
        std::string::npos);
    EXPECT_NE(header.find("#define BELL_ICON_WIDTH 102\n"), std::string::npos);
    // The same input gives the same bytes, wherever the pictures lie.
    fs::create_directories(Place("elsewhere"));
    fs::copy_file(Place("logo.bmp"), Place("elsewhere/logo.bmp"));
    fs::copy_file(Place("icons/bell-icon.bmp"), Place("elsewhere/bell-icon.bmp"));
    const CliRun again = Cli({"--size", "102x37", "--format", "header", "--output", Path("elsewhere/my-pictures.h"),
                              Path("elsewhere/logo.bmp"), Path("elsewhere/bell-icon.bmp")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // Pictures and output now lie in another folder under the same names. A path or a time of
    // writing in the header would make the two files differ, and --check could then not be used on
    // another machine.
    EXPECT_EQ(Slurp(Path("elsewhere/my-pictures.h")), header);
    EXPECT_EQ(Cli({"--size", "102x37", "--format", "header", "--output", output, "--check", logo, bell}).exitCode, 0);

    // The options that shaped the pictures are named.
    const CliRun dithered =
        Cli({"--size", "102x37", "--dither", "atkinson", "--invert", "--threshold", "100", "--format", "header", logo});
    // The options stand in a fixed order, threshold before dither before invert, although the
    // command line gives them in another. The same settings thus give the same first line however
    // they were typed.
    EXPECT_EQ(dithered.out.substr(0, dithered.out.find('\n')),
              "/* Made by rastrel-cli from logo.bmp with --size 102x37 --threshold 100 --dither atkinson --invert */");
    // This header went to standard output and has no file name, so its guard is made from the
    // array's name.
    EXPECT_NE(dithered.out.find("#ifndef RASTREL_LCD_IMAGE_MAS_H\n"), std::string::npos);

    // Each array of the header reads back without --size into the text of its picture.
    for (const auto& [name, picture] : {std::pair{"logo", logo}, std::pair{"bell_icon", bell}}) {
        // No --size is given: the frame's size comes from the WIDTH and HEIGHT macros of the
        // chosen array in the header.
        const CliRun back = Cli({"--from-array", "--array", name, output});
        EXPECT_EQ(back.exitCode, 0) << back.err;
        // The array read back is printed under the default name, not as logo or bell_icon, so it
        // can be compared with a plain conversion of the picture.
        EXPECT_EQ(back.out, Cli({"--size", "102x37", picture}).out) << name;
    }
    // A header read back into a header says where it came from.
    const CliRun copy = Cli({"--from-array", "--array", "bell_icon", "--format", "header", output});
    // The size appears here although it was not typed: it was read from the header, and stating it
    // makes the line enough to repeat the run.
    EXPECT_EQ(copy.out.substr(0, copy.out.find('\n')),
              "/* Made by rastrel-cli from my-pictures.h with --from-array --array bell_icon --size 102x37 */");
    // A --size given wins over the header's own.
    EXPECT_EQ(Cli({"--from-array", "--size", "51x74", "--array", "logo", output}).exitCode, 0);
}

TEST_F(CliTest, FromArrayPicksAnArrayByName)
{
    // The text is firmware source with more than the wanted array: a table with nested lists, a
    // function whose braces are no initializer, PROGMEM between the brackets and the equals sign,
    // and a cast before each item. The search by name must pass over the first two and read the
    // third.
    const std::string firmware =
        WriteText("firmware.c",
                  "const uint8_t font[][2] = {{1, 2}, {3, 4}};\nint main(void) { return 0; }\n"
                  "const uint8_t splash[] PROGMEM = { (uint8_t)0x01, (uint8_t)0xFF, (uint8_t)0x80, (uint8_t)0x12 };\n");
    const CliRun splash = Cli({"--size", "4x8", "--from-array", "--array", "splash", firmware});
    EXPECT_EQ(splash.exitCode, 0) << splash.err;
    EXPECT_EQ(splash.out, kExample1Text);
    const CliRun missing = Cli({"--size", "4x8", "--from-array", "--array", "logo", firmware});
    EXPECT_EQ(missing.exitCode, 1);
    // The message lists the arrays in the order of the text. main is not among them, though it too
    // is followed by a pair of braces.
    EXPECT_EQ(missing.err, Line("The text holds no array named logo; its arrays are font, splash."));
    EXPECT_EQ(missing.out, "");
}

// The names refused are tried in-process; a file named after a keyword gives a name that compiles.
TEST_F(CliTest, AFileNamedAfterAKeywordGivesANameThatCompiles)
{
    const std::string picture = Write("asm.bmp", Example1());
    const CliRun named = Cli({"--size", "4x8", "--names-from-files", picture});
    // asm is a keyword in C++, so _picture is put after it. A name that starts with a digit gets
    // picture_ in front instead, as the arrow has above.
    EXPECT_EQ(named.out, "static const char asm_picture[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n");
}

namespace {

// Objects at namespace scope in one source file are initialised in the order they are written, so
// kData must stay above kSpinner, which is built from it.
const std::string kData = converter::BuildPath(RASTREL_TEST_DATA).u8string();
const std::string kSpinner = kData + "/gif/spinner.gif";
constexpr int kSpinnerFrames = 8;

// Frame i of the spinner as ImageMagick composited it.
std::string SpinnerReference(int i)
{
    // The first frame's file has no number: frame 0 is spinner.gif.bmp and frame 3 is
    // spinner.gif.3.bmp.
    return kData + "/reference/spinner.gif" + (i == 0 ? std::string() : "." + std::to_string(i)) + ".bmp";
}

// The animations and transparent pictures below are GIF and PNG files.
bool ReadsGifAndPng()
{
    // The tests below share this one condition, so those that need only one of the two kinds are
    // also skipped when the other is absent.
    return rastrel::KindRow(rastrel::PictureKind::Gif).read && rastrel::KindRow(rastrel::PictureKind::Png).read;
}

} // namespace

TEST_F(CliTest, FramesGiveAnArrayAFrameNumberedInOrder)
{
    if (!ReadsGifAndPng())
        GTEST_SKIP() << "this build reads no GIF or PNG pictures";
    // Each array is that of the frame ImageMagick composites, converted on its own.
    std::string expected;
    for (int i = 0; i < kSpinnerFrames; ++i) {
        // Each reference is converted under the name its frame should get, spin_0 to spin_7, so
        // the joined texts can be compared with the single --frames run as a whole.
        const CliRun frame = Cli({"--size", "12x16", "--name", "spin_" + std::to_string(i), SpinnerReference(i)});
        ASSERT_EQ(frame.exitCode, 0) << frame.err;
        // The empty line goes before each array but the first, the same separation that several
        // pictures get.
        expected += (i ? "\r\n" : "") + frame.out;
    }
    const CliRun run = Cli({"--size", "12x16", "--frames", "--name", "spin", kSpinner});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    // With --frames there is no note about frames left out, since none are.
    EXPECT_EQ(run.err, "");

    // Each picture's frames after the last's; a still picture is one frame.
    const std::string still = Write("still.bmp", Example1());
    // Two inputs take their names from their files without being asked to. The numbers start again
    // at 0 for each picture, so the still one is still_0 even though it has no second frame.
    const CliRun both = Cli({"--size", "12x16", "--frames", kSpinner, still});
    EXPECT_EQ(both.exitCode, 0) << both.err;
    const CliRun alone = Cli({"--size", "12x16", "--name", "still_0", still});
    EXPECT_EQ(both.out, Cli({"--size", "12x16", "--frames", "--name", "spinner", kSpinner}).out + "\r\n" + alone.out);
}

TEST_F(CliTest, WithoutFramesAnAnimationGivesItsFirstFrameAndSaysSo)
{
    if (!ReadsGifAndPng())
        GTEST_SKIP() << "this build reads no GIF or PNG pictures";
    const CliRun run = Cli({"--size", "16x16", kSpinner});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Cli({"--size", "16x16", SpinnerReference(0)}).out);
    // The note goes to standard error and the exit code stays 0, so output sent to a file holds
    // the array alone.
    EXPECT_EQ(run.err, Line(kSpinner + " has 8 frames; only the first is converted (--frames converts them all)."));
    EXPECT_TRUE(IsOneLine(run.err));
    // A GIF of one frame says nothing.
    EXPECT_EQ(Cli({kData + "/gif/interlaced-transparent.gif"}).err, "");
}

TEST_F(CliTest, FramesPreviewNamesEachFrameAndItsDelay)
{
    if (!ReadsGifAndPng())
        GTEST_SKIP() << "this build reads no GIF or PNG pictures";
    std::string expected;
    for (int i = 0; i < kSpinnerFrames; ++i) {
        const CliRun frame = Cli({"--size", "16x16", "--format", "preview", SpinnerReference(i)});
        // The expected text is a heading with name and delay, then the frame's own preview, with
        // an empty line before each frame but the first. One operand of the first + must be a
        // std::string, because two string literals cannot be added.
        expected += (i ? "\n" : "") + std::string("spinner_") + std::to_string(i) + " (100 ms)\n" + frame.out;
    }
    const CliRun run = Cli({"--size", "16x16", "--frames", "--names-from-files", "--format", "preview", kSpinner});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected);
}

TEST_F(CliTest, FramesAsPicturesGoToAFileEachNamedByThePattern)
{
    if (!ReadsGifAndPng())
        GTEST_SKIP() << "this build reads no GIF or PNG pictures";
    for (const std::string format : {"bmp", "png"}) {
        if (format == "png" && !rastrel::CanEncodePng())
            continue;
        // The converter puts the frame's number in place of %d: spin_%d.bmp gives spin_0.bmp to
        // spin_7.bmp.
        const std::string pattern = Path("spin_%d." + format);
        const CliRun run = Cli({"--size", "16x16", "--frames", "--format", format, "--output", pattern, kSpinner});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "");
        for (int i = 0; i < kSpinnerFrames; ++i) {
            const CliRun frame = Cli({"--size", "16x16", "--format", format, SpinnerReference(i)});
            // Each file must hold exactly what a conversion of that frame alone gives, so neither
            // a neighbour's pixels nor a shifted number would pass.
            EXPECT_EQ(Slurp(Path("spin_" + std::to_string(i) + "." + format)), frame.out) << format << " " << i;
        }
        // Eight frames counted from 0 end at 7; a file with number 8 would mean one frame too
        // many.
        EXPECT_FALSE(fs::exists(Path("spin_8." + format)));

        // --check compares every file.
        const std::vector<std::string> check = {"--size",  "16x16",    "--frames", "--format", format,
                                                "--check", "--output", pattern,    kSpinner};
        EXPECT_EQ(Cli(check).exitCode, 0);
        // One file in the middle is spoiled while the other seven stay right. The check must still
        // fail, and its message must name this file, so looking at the first or the last one is
        // not enough.
        WriteText("spin_5." + format, "stale");
        const CliRun stale = Cli(check);
        EXPECT_EQ(stale.exitCode, 1);
        EXPECT_NE(stale.err.find("spin_5." + format), std::string::npos) << stale.err;
    }
}

// The refusals of --frames and --background are tried in-process; a refused set of frame files
// leaves no file.
TEST_F(CliTest, FramesRefusedWriteNothing)
{
    if (!ReadsGifAndPng())
        GTEST_SKIP() << "this build reads no GIF or PNG pictures";
    // The output name has no %d, so eight pictures would all go to one file. That is refused
    // before a frame is written.
    const CliRun run = Cli({"--frames", "--format", "bmp", "--output", Path("spin.bmp"), kSpinner});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("give --output with %d"), std::string::npos) << run.err;
    // The test has put no file of its own in the folder, so a count of 0 proves that the refused
    // run left nothing.
    EXPECT_EQ(Count(), 0u);
}

// White line art on a transparent ground, made for an OLED where a set pixel is lit: laid on
// black and inverted it is the art; laid on white, as by default, it is lost.
TEST_F(CliTest, BackgroundBlackWithInvertMakesLineArtForAnOled)
{
    if (!ReadsGifAndPng())
        GTEST_SKIP() << "this build reads no GIF or PNG pictures";
    const std::string art = kData + "/png/wifi-oled.png";
    const CliRun oled = Cli({"--size", "24x16", "--background", "black", "--invert", art});
    EXPECT_EQ(oled.exitCode, 0) << oled.err;
    EXPECT_EQ(oled.out, Cli({"--size", "24x16", "--invert", kData + "/reference/wifi-oled.png.on-black.bmp"}).out);
    // A frame of 24x16 is 48 bytes. Fewer than 48 bytes of 0x00, and in the next line fewer than
    // 48 of 0xFF, rule out a blank picture on both sides of the comparison above, which two
    // equally wrong results could otherwise pass.
    EXPECT_LT(CountOf(oled.out, "0x00"), 48u) << "some pixels set";
    EXPECT_LT(CountOf(oled.out, "0xFF"), 48u) << "some pixels clear";
    EXPECT_EQ(Cli({"--size", "24x16", "--background", "BLACK", "--invert", art}).out, oled.out);

    const CliRun plain = Cli({"--size", "24x16", "--invert", art});
    EXPECT_EQ(plain.out, Cli({"--size", "24x16", "--background", "white", "--invert", art}).out);
    // White lines on the default white ground make a picture that is white throughout, and
    // --invert then sets each pixel: all 48 bytes are 0xFF and nothing of the art is left.
    EXPECT_EQ(CountOf(plain.out, "0xFF"), 48u) << "every pixel set";
}

// A header of an animation's frames: each array as the frame's own picture gives it, then the
// frame count and the tables of frames and delays.
TEST_F(CliTest, FramesInAHeaderComeWithTheirCountAndTables)
{
    if (!ReadsGifAndPng())
        GTEST_SKIP() << "this build reads no GIF or PNG pictures";
    const CliRun run = Cli({"--size", "16x16", "--frames", "--format", "header", "--names-from-files", kSpinner});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "/* Made by rastrel-cli from spinner.gif with --size 16x16 --threshold 2074602 --frames */");
    for (int i = 0; i < kSpinnerFrames; ++i) {
        const std::string name = "spinner_" + std::to_string(i);
        const CliRun frame = Cli({"--size", "16x16", "--format", "header", "--name", name, SpinnerReference(i)});
        // The frame's part starts at the first macro beginning with S, here SPINNER_0_WIDTH for
        // frame 0. The include guard and the program-memory macro come before it and begin with
        // RASTREL_, so they are passed over; they stand once in the whole header and not once a
        // frame.
        const std::size_t start = frame.out.find("#define " + std::string(1, 'S'));
        // substr takes a length and not an end: the 3 adds the closing brace, the semicolon and
        // the line break of the array to the part.
        const std::string arrays = frame.out.substr(start, frame.out.find("};\n", start) + 3 - start);
        EXPECT_NE(run.out.find(arrays), std::string::npos) << arrays;
    }
    EXPECT_NE(
        run.out.find("#define SPINNER_FRAME_COUNT 8\n"
                     "static const uint8_t *const spinner_frames[SPINNER_FRAME_COUNT] RASTREL_PROGMEM =\n"
                     "{ spinner_0, spinner_1, spinner_2, spinner_3, spinner_4, spinner_5, spinner_6, spinner_7};\n"
                     "static const uint32_t spinner_delays[SPINNER_FRAME_COUNT] RASTREL_PROGMEM =\n"
                     "{ 100, 100, 100, 100, 100, 100, 100, 100};\n"),
        std::string::npos)
        << run.out;
    // Without --frames a header holds the first frame alone, as before.
    const CliRun first = Cli({"--size", "16x16", "--format", "header", "--names-from-files", kSpinner});
    // A single frame gets no count and no tables, and its array is called spinner with no number.
    // Its 32 bytes are 16 columns in 2 banks.
    EXPECT_EQ(first.out.find("FRAME_COUNT"), std::string::npos);
    EXPECT_NE(first.out.find("static const uint8_t spinner[32]"), std::string::npos);
}
