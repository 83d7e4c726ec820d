// The converter's options read in-process: the request each argument vector makes, and the
// exact message and exit code of each one refused. What needs the program itself (its exit
// status, files, the bytes on its standard streams, Wine) is tried in the process tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/request.h"
#include "core/reading/picture_kinds.h"
#include "core/writing/png_writer.h"

using rastrel::OutputFormat;
using rastrel::ParseRequest;
using rastrel::Request;
using rastrel::RequestParse;
using Arguments = std::vector<std::string>;

namespace {

// Takes the first list by value, so a table row stays as it was while the common arguments go
// after it: {"--bogus"} joined with {"--size", "4x8", "logo.bmp"} puts --bogus first.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The request an accepted argument vector makes; a failure names the message otherwise.
Request Accepted(const Arguments& arguments)
{
    const RequestParse parse = ParseRequest(arguments);
    // This check and the ones below only record a failure and go on. The ASSERT_ forms could not
    // be used here, as they return without a value.
    EXPECT_TRUE(parse.request.has_value()) << testing::PrintToString(arguments) << "\n" << parse.error;
    EXPECT_EQ(parse.exitCode, 0);
    EXPECT_EQ(parse.output, "");
    EXPECT_EQ(parse.error, "");
    // An empty default request stands in for a refused one, so the caller's checks on its fields
    // still run and report instead of reading an empty optional.
    return parse.request.value_or(Request{});
}

// A usage error: exit code 2, nothing for standard output, and the line saying what is wrong
// followed by CLI11's pointer to the help.
void ExpectRefused(const Arguments& arguments, const std::string& message)
{
    // Adds the argument vector to every failure below. Without it, all failures would point at
    // these same lines and not tell which table row caused them.
    SCOPED_TRACE(testing::PrintToString(arguments));
    const RequestParse parse = ParseRequest(arguments);
    EXPECT_FALSE(parse.request.has_value());
    EXPECT_EQ(parse.exitCode, rastrel::kExitUsage);
    EXPECT_EQ(parse.output, "");
    // The whole text is compared, so a second message, a different ending or a line break after
    // the last full stop would fail.
    EXPECT_EQ(parse.error, message + "\nRun with --help for more information.");
}

// One row of a refusal table. The message leaves out the pointer to the help, which ExpectRefused
// adds itself; a row that included it would never match.
struct Refusal {
    Arguments arguments;
    std::string message;
};

// Ends inside an open quotation mark: the caller adds the refused text and the closing mark, so
// 0x8 gives a message ending in got "0x8".
const std::string kSizeSays = "--size: expected WxH with W and H in 1..1024, got \"";

} // namespace

TEST(RequestTest, ThePictureAloneTakesTheDefaults)
{
    const Request request = Accepted({"logo.bmp"});
    EXPECT_EQ(request.inputs, Arguments{"logo.bmp"});
    EXPECT_EQ(request.names, Arguments{"lcd_image_mas"});
    EXPECT_EQ(request.settings.width, 84);
    EXPECT_EQ(request.settings.height, 48);
    // The size fields hold 84 and 48 here without being asked for, so only this flag tells a
    // default size from a chosen one. Giving 0084x0048 leads to the same two numbers with the flag
    // set.
    EXPECT_FALSE(request.sizeGiven);
    EXPECT_EQ(request.settings.threshold, rastrel::kDefaultThreshold);
    EXPECT_FALSE(request.settings.invert);
    EXPECT_EQ(request.settings.dither, rastrel::Dither::None);
    EXPECT_EQ(request.settings.fit, rastrel::Fit::Stretch);
    EXPECT_EQ(request.settings.background, rastrel::clWhite);
    EXPECT_EQ(request.format, OutputFormat::C);
    EXPECT_EQ(request.output, "");
    // Four flags in one check: it fails when at least one is set, without saying which.
    EXPECT_FALSE(request.fromArray || request.check || request.frames || request.layoutGiven);
}

TEST(RequestTest, SizesAreWholeNumbersFrom1To1024)
{
    // Covers both ends of the range, a capital X as the separator, and leading zeros, which are
    // dropped: 0084 is read as decimal 84.
    const struct {
        std::string text;
        int width;
        int height;
    } accepted[] = {{"4x8", 4, 8},       {"1x1", 1, 1},     {"1024x1024", 1024, 1024},
                    {"128X64", 128, 64}, {"30x12", 30, 12}, {"0084x0048", 84, 48}};
    for (const auto& c : accepted) {
        const Request request = Accepted({"--size", c.text, "logo.bmp"});
        EXPECT_TRUE(request.sizeGiven) << c.text;
        EXPECT_EQ(request.settings.width, c.width) << c.text;
        EXPECT_EQ(request.settings.height, c.height) << c.text;
    }
    // Each text breaks one rule: a side just outside 1..1024, a missing side, a third side, a
    // sign, a blank or another separator. A value such as -4x8 must still reach the size check and
    // be quoted in its message, not be taken for an unknown option.
    for (const std::string bad :
         {"0x8", "1025x8", "4x0", "4x1025", "10000x8", "4by8", "-4x8", "x8", "4x", "4x8x2", "4 x8", "+4x8", ""})
        ExpectRefused({"--size", bad, "logo.bmp"}, kSizeSays + bad + "\"");
    // The option comes last so that nothing follows it. Placed before logo.bmp, it would take the
    // picture's name as its value and give the other message.
    ExpectRefused({"logo.bmp", "--size"}, "--size: 1 required WxH missing");
}

TEST(RequestTest, ThresholdIsANumberOrAPercentageOfBrightness)
{
    // A percentage P is the product at brightness 2.55 P, the cube of it.
    const struct {
        // Worked through for 20%: the brightness is 2.55 x 20 = 51, and 51 x 51 x 51 = 132651. A
        // plain number may go up to 16777216, which is 256 cubed and so a little above 100%, whose
        // 255 cubed is 16581375.
        std::string text;
        std::int32_t threshold;
    } exact[] = {
        {"0", 0},         {"2074602", 2074602}, {"16777216", 16777216}, {"0%", 0},          {"20%", 132651},
        {"40%", 1061208}, {"60%", 3581577},     {"80%", 8489664},       {"100%", 16581375}, {"100.0%", 16581375},
        {"007", 7}};
    for (const auto& c : exact)
        EXPECT_EQ(Accepted({"--threshold", c.text, "logo.bmp"}).settings.threshold, c.threshold) << c.text;
    // 50% puts mid-grey 127 on black and 128 on white, as the default does; a little either
    // side moves both.
    const std::int32_t grey127 = 127 * 127 * 127;
    // The products are 2048383 for grey 127 and 2097152 for grey 128. A pixel is set when its
    // product is at most the threshold, so a threshold from the first up to just below the second
    // sets 127 and leaves 128 clear.
    const std::int32_t grey128 = 128 * 128 * 128;
    // Half brightness is 127.5, whose cube is 2072671.875. Checking a range instead of one number
    // lets the conversion round either way.
    const std::int32_t half = Accepted({"--threshold", "50%", "logo.bmp"}).settings.threshold;
    EXPECT_TRUE(half >= grey127 && half < grey128) << half;
    // 49.7% is a brightness of 126.735, with a cube near 2035600, so even grey 127 is left clear.
    EXPECT_LT(Accepted({"--threshold", "49.7%", "logo.bmp"}).settings.threshold, grey127);
    // 50.2% is a brightness of 128.01, with a cube near 2097640, only about 500 above the product
    // of grey 128. A conversion that rounded the percentage or the brightness coarsely could fail
    // here.
    EXPECT_GE(Accepted({"--threshold", "50.2%", "logo.bmp"}).settings.threshold, grey128);

    // Starts with the mark that closes the quoted value, so the loop below only has to put the
    // option's name and the value in front.
    const std::string said = "\" is neither a number from 0 to 16777216 nor a percentage from 0% to 100%: a pixel is "
                             "set where red x green x blue is at most the number, or its brightness at most the "
                             "percentage (default 2074602, about 50%)";
    // The limits are tried one step outside: 16777217 and 100.1%. A fraction needs the percent
    // sign, and its point needs digits on both sides, so 1.5, .5% and 5.% are refused while 100.0%
    // is accepted above. 9999999999999 does not fit in 32 bits and must be refused, not wrapped
    // into the range.
    for (const std::string bad : {"50x", "101%", "100.1%", "16777217", "-1", "%", "1.5", "5..0%", "", ".5%", "5.%",
                                  "1.2.3%", "9999999999999", "0x10", " 5"})
        ExpectRefused({"--size", "2x1", "--threshold", bad, "greys.bmp"}, "--threshold: \"" + bad + said);
}

// Values are words, in any case; no number stands for one, and a wrong one is told the words.
TEST(RequestTest, OptionWordsInAnyCase)
{
    // Two word options in one vector, each in a different case, to show that reading one does not
    // disturb the other.
    const Request mixed = Accepted({"--size", "4x8", "--format", "HEADER", "--layout", "Horizontal", "logo.bmp"});
    EXPECT_EQ(mixed.format, OutputFormat::Header);
    EXPECT_EQ(mixed.layout.direction, rastrel::ByteDirection::Horizontal);
    const struct {
        std::string word;
        OutputFormat format;
    } formats[] = {{"c", OutputFormat::C},        {"Header", OutputFormat::Header}, {"preview", OutputFormat::Preview},
                   {"BMP", OutputFormat::Bitmap}, {"png", OutputFormat::Png},       {"xbm", OutputFormat::Xbm},
                   {"pbm", OutputFormat::Pbm}};
    for (const auto& c : formats) {
        // A build without the PNG encoder refuses this word, so the row would fail there.
        // PngIsRefusedByABuildWithoutIt checks that refusal instead.
        if (c.format == OutputFormat::Png && !rastrel::CanEncodePng())
            continue;
        EXPECT_EQ(Accepted({"--format", c.word, "logo.bmp"}).format, c.format) << c.word;
    }
    const struct {
        std::string word;
        rastrel::Dither method;
    } dithers[] = {{"none", rastrel::Dither::None},
                   {"Floyd-Steinberg", rastrel::Dither::FloydSteinberg},
                   {"atkinson", rastrel::Dither::Atkinson},
                   {"ORDERED", rastrel::Dither::Ordered}};
    for (const auto& c : dithers) {
        EXPECT_EQ(Accepted({"--dither", c.word, "logo.bmp"}).settings.dither, c.method) << c.word;
        // The header names the method by the word the option takes.
        std::string lower = c.word;
        // The character is taken as unsigned because std::tolower is undefined for a negative
        // value other than EOF, which a plain char may hold.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return char(std::tolower(ch)); });
        // Ties DitherName to the option's own words: Floyd-Steinberg is accepted as typed, and the
        // name given back must be floyd-steinberg. Renaming one without the other fails here.
        EXPECT_EQ(rastrel::DitherName(c.method), lower);
    }
    const struct {
        std::string word;
        rastrel::Fit fit;
    } fits[] = {{"stretch", rastrel::Fit::Stretch}, {"Contain", rastrel::Fit::Contain}, {"cover", rastrel::Fit::Cover}};
    for (const auto& c : fits)
        EXPECT_EQ(Accepted({"--fit", c.word, "logo.bmp"}).settings.fit, c.fit) << c.word;
    EXPECT_EQ(Accepted({"--background", "Black", "logo.bmp"}).settings.background, rastrel::clBlack);
    EXPECT_EQ(Accepted({"--background", "white", "logo.bmp"}).settings.background, rastrel::clWhite);

    // Digits are refused even where an enumeration value might match, and so are shortened words
    // such as h and floyd. The format list names png whatever the build supports, so these
    // messages do not depend on CanEncodePng.
    const Refusal refusals[] = {
        {{"--format", "4"}, "--format: \"4\" is not one of c, header, preview, bmp, png, xbm, pbm"},
        {{"--format", "gif"}, "--format: \"gif\" is not one of c, header, preview, bmp, png, xbm, pbm"},
        {{"--format", "h"}, "--format: \"h\" is not one of c, header, preview, bmp, png, xbm, pbm"},
        {{"--dither", "3"}, "--dither: \"3\" is not one of none, floyd-steinberg, atkinson, ordered"},
        {{"--dither", "floyd"}, "--dither: \"floyd\" is not one of none, floyd-steinberg, atkinson, ordered"},
        {{"--background", "0"}, "--background: \"0\" is not one of white, black"},
        {{"--background", "grey"}, "--background: \"grey\" is not one of white, black"},
        {{"--fit", "1"}, "--fit: \"1\" is not one of stretch, contain, cover"},
        {{"--fit", "squash"}, "--fit: \"squash\" is not one of stretch, contain, cover"},
        {{"--layout", "rows"}, "--layout: \"rows\" is not one of vertical, horizontal"},
        {{"--bit-order", "0"}, "--bit-order: \"0\" is not one of lsb, msb"},
        {{"--bit-order", ""}, "--bit-order: \"\" is not one of lsb, msb"},
        // Options keep their case.
        {{"--FORMAT", "c"}, "The following argument was not expected: --FORMAT"},
        {{"--bogus"}, "The following argument was not expected: --bogus"},
    };
    // The size and the picture added to each row are valid, which leaves the row's own option as
    // the one thing to refuse. Without a picture, the complaint about a missing picture could come
    // into play.
    for (const Refusal& c : refusals)
        ExpectRefused(Join(c.arguments, {"--size", "4x8", "logo.bmp"}), c.message);
}

TEST(RequestTest, PngIsRefusedByABuildWithoutIt)
{
    // The counterpart of the skipped table row in OptionWordsInAnyCase: a build runs either that
    // row or this test, so the word png is checked in both kinds of build.
    if (rastrel::CanEncodePng())
        GTEST_SKIP() << "this build writes PNG";
    ExpectRefused({"--format", "png", "logo.bmp"}, "--format png is not available: this rastrel-cli was built without "
                                                   "PNG support (RASTREL_PICTURE_KINDS=OFF)");
}

// The checks that take more than one option, each with its own message.
TEST(RequestTest, CombinationsThatCannotHold)
{
    // Each option here is acceptable by itself, and the refusal comes from what stands beside it
    // or is missing. Rows with only --output x.pbm or spin.xbm get the messages about picture
    // formats, so the format must be settled from the extension before the number of inputs and
    // the %d are checked.
    const Refusal cases[] = {
        {{}, "give at least one picture (with --from-array, one array text)"},
        {{"--from-array"}, "give at least one picture (with --from-array, one array text)"},
        {{"--from-array", "a.h", "b.h"}, "--from-array reads one array text (a file, or - for standard input)"},
        {{"--name", "logo", "logo.bmp", "other/logo.bmp"},
         "--name names the array of one picture; with several, each is named after its file"},
        {{"--name", "logo", "--names-from-files", "logo.bmp"}, "--name and --names-from-files exclude each other"},
        {{"--size", "4x8", "--array", "logo", "asm.bmp"},
         "--array picks one array of the text that --from-array reads"},
        {{"--check", "logo.bmp"}, "--check compares with the file given by --output"},
        {{"--format", "bmp", "--output", "x.bmp", "logo.bmp", "example2.bmp"},
         "--format bmp, png, xbm and pbm make one picture: give one input"},
        {{"--output", "x.pbm", "logo.bmp", "example2.bmp"},
         "--format bmp, png, xbm and pbm make one picture: give one input"},
        {{"--frames", "--from-array", "array.h"},
         "--frames takes the frames of an animated GIF; an array text holds one frame"},
        {{"--frames", "--format", "bmp", "spinner.gif"},
         "--frames with --format bmp, png, xbm or pbm writes a file a frame: give --output with %d where the frame "
         "number goes (--output anim_%d.png)"},
        {{"--frames", "--format", "bmp", "--output", "spin.bmp", "spinner.gif"},
         "--frames with --format bmp, png, xbm or pbm writes a file a frame: give --output with %d where the frame "
         "number goes (--output anim_%d.png)"},
        {{"--frames", "--output", "spin.xbm", "spinner.gif"},
         "--frames with --format bmp, png, xbm or pbm writes a file a frame: give --output with %d where the frame "
         "number goes (--output anim_%d.png)"},
        {{"-"}, "standard input (-) is read only with --from-array"},
        {{"logo.bmp", "-"}, "standard input (-) is read only with --from-array"},
        {{"--from-array", "--threshold", "100", "logo.bmp"},
         "--threshold and --dither turn a picture's colours into pixels; an array's pixels are already set or clear"},
        {{"--from-array", "--dither", "ordered", "logo.bmp"},
         "--threshold and --dither turn a picture's colours into pixels; an array's pixels are already set or clear"},
        {{"--size", "4x8", "--from-array", "--fit", "contain", "-"},
         "--fit shapes a picture for the frame; an array already has the frame's size"},
        {{"--from-array", "--background", "black", "array.h"},
         "--background lays a picture's transparent pixels on a colour; an array's pixels are already set or clear"},
    };
    for (const Refusal& c : cases)
        ExpectRefused(c.arguments, c.message);

    // What those options do make of an array text.
    const Request fromInput = Accepted({"--from-array", "-", "--array", "splash", "--size", "4x8"});
    EXPECT_TRUE(fromInput.fromArray);
    EXPECT_EQ(fromInput.inputs, Arguments{"-"});
    EXPECT_EQ(fromInput.arrayName, "splash");
    EXPECT_TRUE(fromInput.sizeGiven);
    // A size is optional for an array text too; the request just records that none was given.
    EXPECT_FALSE(Accepted({"--from-array", "logo.h"}).sizeGiven);
    const Request frames = Accepted({"--frames", "--format", "pbm", "--output", "spin_%d.pbm", "spinner.gif"});
    EXPECT_TRUE(frames.frames);
    // The request keeps the output as a pattern, with %d still in it. FrameFileName puts the
    // number in afterwards, so frame 12 of spin_%d.pbm becomes spin_12.pbm.
    EXPECT_EQ(rastrel::FrameFileName(frames.output, 12), "spin_12.pbm");
    // Accepted because --output names the file to compare with; --check without it is refused in
    // the table above.
    const Request check = Accepted({"--check", "--output", "logo.h", "--invert", "logo.bmp"});
    EXPECT_TRUE(check.check);
    EXPECT_TRUE(check.settings.invert);
}

TEST(RequestTest, TheOutputsExtensionChoosesTheFormat)
{
    // Only the part after the last dot of the file's own name counts, in any case: logo.h.bmp is a
    // bitmap, and the dot in the folder icons.h chooses nothing. The format words preview and
    // header are not extensions, so they fall back to C text like .txt or no extension at all.
    const struct {
        std::string output;
        OutputFormat format;
    } cases[] = {
        {"logo.h", OutputFormat::Header},   {"logo.HPP", OutputFormat::Header}, {"logo.hh", OutputFormat::Header},
        {"logo.hxx", OutputFormat::Header}, {"logo.c", OutputFormat::C},        {"logo.txt", OutputFormat::C},
        {"logo", OutputFormat::C},          {"logo.preview", OutputFormat::C},  {"logo.header", OutputFormat::C},
        {"icons.h/logo", OutputFormat::C},  {"logo.bmp", OutputFormat::Bitmap}, {"logo.Bmp", OutputFormat::Bitmap},
        {"logo.pbm", OutputFormat::Pbm},    {"logo.xbm", OutputFormat::Xbm},    {"logo.h.bmp", OutputFormat::Bitmap},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accepted({"--output", c.output, "logo.bmp"}).format, c.format) << c.output;
    // The .png row stands apart from the table because only a build with the encoder accepts it.
    if (rastrel::CanEncodePng()) {
        EXPECT_EQ(Accepted({"--output", "logo.png", "logo.bmp"}).format, OutputFormat::Png);
    }
    // --format wins over the extension.
    EXPECT_EQ(Accepted({"--format", "c", "--output", "as-c.h", "logo.bmp"}).format, OutputFormat::C);
    // The chosen format holds even against the name of a picture: the request is for a preview,
    // though the output ends in .bmp.
    EXPECT_EQ(Accepted({"--format", "preview", "--output", "logo.bmp", "logo.bmp"}).format, OutputFormat::Preview);
}

TEST(RequestTest, LayoutsAndXbmsOwn)
{
    using rastrel::BitOrder;
    using rastrel::ByteDirection;
    const struct {
        Arguments arguments;
        ByteDirection direction;
        BitOrder bitOrder;
        // True as soon as either layout option is typed, even if it repeats the default, as
        // --layout vertical does. The layout that X bitmaps impose by themselves leaves it false.
        bool given;
    } cases[] = {
        {{}, ByteDirection::Vertical, BitOrder::LsbFirst, false},
        {{"--bit-order", "msb"}, ByteDirection::Vertical, BitOrder::MsbFirst, true},
        {{"--layout", "vertical"}, ByteDirection::Vertical, BitOrder::LsbFirst, true},
        {{"--layout", "vertical", "--bit-order", "lsb"}, ByteDirection::Vertical, BitOrder::LsbFirst, true},
        {{"--layout", "horizontal"}, ByteDirection::Horizontal, BitOrder::MsbFirst, true},
        {{"--layout", "Horizontal", "--bit-order", "lsb"}, ByteDirection::Horizontal, BitOrder::LsbFirst, true},
        {{"--bit-order", "msb", "--layout", "horizontal"}, ByteDirection::Horizontal, BitOrder::MsbFirst, true},
        // An X bitmap has one layout, whether the format is asked for or comes from the extension.
        {{"--format", "xbm"}, ByteDirection::Horizontal, BitOrder::LsbFirst, false},
        {{"--output", "logo.xbm"}, ByteDirection::Horizontal, BitOrder::LsbFirst, false},
        {{"--format", "xbm", "--layout", "horizontal", "--bit-order", "lsb"},
         ByteDirection::Horizontal,
         BitOrder::LsbFirst,
         true},
        {{"--format", "xbm", "--layout", "horizontal"}, ByteDirection::Horizontal, BitOrder::LsbFirst, true},
    };
    // The bit order left out follows the direction: lowest bit first for vertical, highest first
    // for horizontal. An X bitmap differs, so --layout horizontal with --format xbm gives LsbFirst
    // where the same option alone gives MsbFirst. The order in which the two options are typed
    // makes no difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Request request = Accepted(Join(c.arguments, {"logo.bmp"}));
        EXPECT_EQ(request.layout.direction, c.direction);
        EXPECT_EQ(request.layout.bitOrder, c.bitOrder);
        EXPECT_EQ(request.layoutGiven, c.given);
    }
    const std::string xbmSays = "--format xbm writes X11's own layout, horizontal with the leftmost pixel in bit 0: "
                                "leave out --layout and --bit-order";
    // One conflicting option is enough: in the last vector horizontal agrees with the format and
    // only msb does not. Options that agree are accepted, as the table above shows. The type is
    // spelled out on each vector because the loop could not deduce it from nested braces.
    for (const Arguments& arguments :
         {Arguments{"--format", "xbm", "--layout", "vertical"}, Arguments{"--format", "xbm", "--bit-order", "msb"},
          Arguments{"--output", "logo.xbm", "--layout", "vertical"},
          Arguments{"--format", "xbm", "--layout", "horizontal", "--bit-order", "msb"}})
        ExpectRefused(Join(arguments, {"--size", "4x8", "logo.bmp"}), xbmSays);
}

TEST(RequestTest, ArrayNames)
{
    // A single picture as C text gets the fixed name, while several pictures, --names-from-files
    // or xbm take the name from the file. The folder and extension are dropped and a hyphen
    // becomes an underscore, so icons/bell-icon.bmp gives bell_icon. A file name that is a keyword
    // is altered, asm to asm_picture, whereas a typed --name asm is refused below.
    const struct {
        Arguments arguments;
        Arguments names;
    } cases[] = {
        {{"logo.bmp"}, {"lcd_image_mas"}},
        {{"--name", "splash", "logo.bmp"}, {"splash"}},
        {{"--names-from-files", "icons/bell-icon.bmp"}, {"bell_icon"}},
        {{"--names-from-files", "asm.bmp"}, {"asm_picture"}},
        {{"logo.bmp", "icons/bell-icon.bmp"}, {"logo", "bell_icon"}},
        {{"--format", "xbm", "example.bmp"}, {"example"}},
        {{"--format", "xbm", "--name", "splash", "example.bmp"}, {"splash"}},
        // The array text has no macros: names that differ only in case are two arrays there.
        {{"LOGO.bmp", "logo.bmp"}, {"LOGO", "logo"}},
        {{"LOGO_WIDTH.bmp", "logo.bmp"}, {"LOGO_WIDTH", "logo"}},
        // A preview or a picture names no array, so the same name twice is no clash.
        {{"--format", "preview", "a/logo.bmp", "b/logo.bmp"}, {"logo", "logo"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accepted(c.arguments).names, c.names) << testing::PrintToString(c.arguments);

    // A typed name is refused, never altered. The name size is turned down although its row asks
    // for no header, so the macro check does not wait for that format. Among several files, the
    // case of the letters matters only with a header: LOGO and logo are two arrays, but both lead
    // to LOGO_WIDTH. LOGO_WIDTH.bmp beside logo.bmp clashes differently, as one file's array meets
    // the other's macro.
    const Refusal refusals[] = {
        {{"--name", "9lives", "logo.bmp"},
         "--name: \"9lives\" is not a C identifier (letters, digits and _, not starting with a digit)"},
        {{"--name", "bell-icon", "logo.bmp"},
         "--name: \"bell-icon\" is not a C identifier (letters, digits and _, not starting with a digit)"},
        {{"--name", "", "logo.bmp"},
         "--name: \"\" is not a C identifier (letters, digits and _, not starting with a digit)"},
        {{"--name", "int", "logo.bmp"}, "--name: \"int\" is a keyword of C or C++"},
        {{"--name", "asm", "logo.bmp"}, "--name: \"asm\" is a keyword of C or C++"},
        {{"--name", "class", "logo.bmp"}, "--name: \"class\" is a keyword of C or C++"},
        {{"--name", "main", "logo.bmp"}, "--name: \"main\" is taken by the program's entry"},
        {{"--name", "_logo", "logo.bmp"},
         "--name: \"_logo\" begins with _, which C keeps for the compiler and its library"},
        {{"--name", "__FILE__", "logo.bmp"},
         "--name: \"__FILE__\" begins with _, which C keeps for the compiler and its library"},
        {{"--name", "size", "logo.bmp"}, "--name: \"size\" would make the macro SIZE_WIDTH, which <stdint.h> takes"},
        {{"--name", "uint32_t", "logo.bmp"}, "--name: \"uint32_t\" is taken by <stdint.h>"},
        {{"--name", "linux", "logo.bmp"}, "--name: \"linux\" is taken by a predefined macro"},
        {{"--name", "std", "logo.bmp"}, "--name: \"std\" is taken by C++"},
        {{"--format", "header", "--name", "uint8_t", "logo.bmp"}, "--name: \"uint8_t\" is taken by <stdint.h>"},
        {{"--format", "header", "--name", "RASTREL_PROGMEM", "logo.bmp"},
         "--name: \"RASTREL_PROGMEM\" is taken by <avr/pgmspace.h>"},
        {{"logo.bmp", "other/logo.bmp"},
         "\"logo.bmp\" and \"other/logo.bmp\" would both give the array logo; rename one of the files"},
        {{"logo.bmp", "logo.BMP"},
         "\"logo.bmp\" and \"logo.BMP\" would both give the array logo; rename one of the files"},
        // A header also defines NAME_WIDTH and NAME_HEIGHT for each array.
        {{"--format", "header", "logo.bmp", "LOGO.bmp"},
         "\"logo.bmp\" and \"LOGO.bmp\" would both give LOGO_WIDTH; rename one of the files"},
        {{"--format", "header", "LOGO_WIDTH.bmp", "logo.bmp"},
         "\"LOGO_WIDTH.bmp\" and \"logo.bmp\" would both give the array LOGO_WIDTH; rename one of the files"},
        {{"--output", "pictures.h", "LOGO.bmp", "logo.bmp"},
         "\"LOGO.bmp\" and \"logo.bmp\" would both give LOGO_WIDTH; rename one of the files"},
    };
    for (const Refusal& c : refusals)
        ExpectRefused(c.arguments, c.message);
}

TEST(RequestTest, HelpAndVersionEndTheRunWithTheirText)
{
    // No picture is given, yet there is no complaint about it: help ends the parse before that
    // check.
    for (const char* flag : {"--help", "-h"}) {
        const RequestParse help = ParseRequest({flag});
        // An exit code of 0 does not mean there is a request. A caller has to look at the optional
        // itself before using it.
        EXPECT_FALSE(help.request.has_value());
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.error, "");
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the sentence.
        EXPECT_EQ(help.output.rfind("Turns pictures into C arrays for graphic LCDs", 0), 0u) << help.output;
    }
    const RequestParse version = ParseRequest({"--version"});
    EXPECT_FALSE(version.request.has_value());
    EXPECT_EQ(version.exitCode, 0);
    // The macro has to be a string literal, since the compiler joins it to the line break that
    // follows.
    EXPECT_EQ(version.output, RASTREL_VERSION "\n");
    EXPECT_EQ(version.error, "");
}

TEST(RequestTest, HelpGivesEachOptionOneLineAndThePictureKinds)
{
    const std::string text = ParseRequest({"--help"}).output;
    std::string extensions;
    for (const std::string& extension : rastrel::ReadableExtensions()) {
        EXPECT_NE(text.find(extension), std::string::npos) << extension;
        // The blank goes before each extension but the first, so .bmp and .png would give ".bmp
        // .png", the form the help has to print.
        extensions += (extensions.empty() ? "" : " ") + extension;
    }
    // The line breaks at both ends make this a whole line of the help, with nothing before or
    // after it.
    EXPECT_NE(text.find("\nThis build reads: " + extensions + " pictures; C array text with --from-array\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("pictures (" + extensions + ")"), std::string::npos) << text;
    // The std::string around the first part lets the plus sign join the texts; two plain literals
    // cannot be added.
    EXPECT_NE(text.find(std::string("\nThis build writes: array text (c, header), block previews (preview), ") +
                        (rastrel::CanEncodePng() ? ".bmp, .png, .xbm and .pbm pictures\n"
                                                 : ".bmp, .xbm and .pbm pictures\n")),
              std::string::npos)
        << text;
    // Every example names pictures this build reads.
    if (extensions.find(".png") == std::string::npos) {
        EXPECT_EQ(text.find(".png"), std::string::npos) << text;
    }

    const std::size_t optionsAt = text.find("Options:\n");
    // Stops the test here, because adding 9 to npos would wrap round to 8 and cut the help at a
    // meaningless place.
    ASSERT_NE(optionsAt, std::string::npos) << text;
    // 9 is the length of the heading with its line break, so the text starts at the first option.
    const std::string options = text.substr(optionsAt + 9);
    // The list ends at the first blank line. If there is none, the search gives npos and the rest
    // of the help is taken.
    std::istringstream lines(options.substr(0, options.find("\n\n")));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("  -", 0), 0u) << "a continued description: " << line;
        EXPECT_LE(line.size(), 100u) << line;
        // The name runs from column 2 to the next blank: in a line starting "  --size WxH" the
        // blank is at 8, and 8 - 2 = 6 characters give --size.
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    // Whole names are compared, so --name is not found merely because --names-from-files contains
    // it, as it would be in a search of the text. The short and long help flags share one entry,
    // -h,--help.
    for (const char* option : {"--size", "--threshold", "--invert", "--background", "--fit", "--dither", "--name",
                               "--names-from-files", "--format", "--layout", "--bit-order", "--output", "--check",
                               "--frames", "--from-array", "--array", "--version", "-h,--help"})
        EXPECT_NE(std::find(names.begin(), names.end(), option), names.end()) << option;
    for (const char* said : {"--background COLOUR", "--frames", "%d"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
}
