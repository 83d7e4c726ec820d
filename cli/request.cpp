/*
 * Turns the command line into a Request, or into the messages and exit code to end with.
 * ParseRequest declares the options to CLI11, which writes their values into the request while
 * parsing. What depends on several options is settled afterwards, in order: format, layout, the
 * combination checks, then the array names. A refusal, whether from an option's callback or from a
 * later check, is thrown as a CLI11 error and ends in one handler. The tables of option words also
 * serve the lookup by file extension and DitherName, so a changed word changes those too.
 */
#include "cli/request.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include <CLI/CLI.hpp>

#include "core/converting/threshold_cut.h"
#include "core/platform/file_names.h"
#include "core/text/array_names.h"
#include "core/text/array_text.h"
#include "core/text/header_text.h"
#include "core/frame/frame.h"
#include "core/writing/png_writer.h"
#include "core/converting/frame_conversion.h"
#include "core/converting/raster_conversion.h"

namespace rastrel {

namespace {

// An option's words and what each means, in the order the messages list them.
template <typename T>
using Words = std::vector<std::pair<std::string, T>>;

// Built on the first call and kept, so the reference stays valid for the whole run. DitherName
// reads the same table backwards, which is why each method should stand here once.
const Words<Dither>& Dithers()
{
    static const Words<Dither> dithers{{"none", Dither::None},
                                       {"floyd-steinberg", Dither::FloydSteinberg},
                                       {"atkinson", Dither::Atkinson},
                                       {"ordered", Dither::Ordered}};
    return dithers;
}

// The words double as file extensions in FormatForOutput: "png" is both the value of --format and
// the ending of logo.png. A new picture format whose word is not its extension needs a rule of its
// own there.
const Words<OutputFormat>& Formats()
{
    static const Words<OutputFormat> formats{
        {"c", OutputFormat::C},        {"header", OutputFormat::Header}, {"preview", OutputFormat::Preview},
        {"bmp", OutputFormat::Bitmap}, {"png", OutputFormat::Png},       {"xbm", OutputFormat::Xbm},
        {"pbm", OutputFormat::Pbm}};
    return formats;
}

// An option that takes one of `words`, in any case, and nothing else: no number stands for a
// word, and another value is refused with the words there are.
template <typename T>
CLI::Option* AddWordOption(CLI::App& app, const std::string& name, const Words<T>& words, T& target,
                           const std::string& description, const std::string& typeName)
{
    // CLI11 calls the lambda during parsing, after this function has returned. So `name` and
    // `words` are captured by copy, which lets callers pass a temporary table, while `target` is a
    // reference and must live until parsing is done.
    return app
        .add_option_function<std::string>(
            name,
            [name, words, &target](const std::string& text) {
                for (const auto& [word, value] : words)
                    if (EqualsIgnoringCase(text, word.c_str())) {
                        target = value;
                        return;
                    }
                // Reached when no word matched: the refusal joins the table's words in order, as
                // in "none, floyd-steinberg, atkinson, ordered".
                std::string allowed;
                for (const auto& word : words)
                    allowed += (allowed.empty() ? "" : ", ") + word.first;
                throw CLI::ValidationError(name, "\"" + text + "\" is not one of " + allowed);
            },
            description)
        ->type_name(typeName);
}

// --threshold: a number N, a pixel being set where red x green x blue <= N, or a percentage P of
// the brightness (the cube root of that product, 0 to 255), a pixel being set where its
// brightness is at most P% of 255: N = (2.55 P) cubed, so 50% puts mid-grey 127 on black and
// 128 on white, as the default does.
bool ParseThreshold(const std::string& text, std::int32_t& threshold)
{
    const bool percent = !text.empty() && text.back() == '%';
    const std::string number = percent ? text.substr(0, text.size() - 1) : text;
    const std::size_t point = number.find('.');
    // Digits and points alone get through, so a sign, a space or an exponent is refused before
    // std::stoll or std::stod could accept it, and twelve characters keep the value well inside
    // long long. A point needs the percent sign and a digit at both ends: "7.5%" passes, while
    // "7.5", ".5%", "5.%" and "1.2.3%" do not.
    if (number.empty() || number.size() > 12 || number.find_first_not_of("0123456789.") != std::string::npos ||
        (point != std::string::npos && (!percent || number.find('.', point + 1) != std::string::npos)) ||
        number.front() == '.' || number.back() == '.')
        return false;
    if (!percent) {
        const long long value = std::stoll(number);
        // Compared while still a long long: a twelve-digit number would not fit the 32-bit
        // threshold.
        if (value > kMaxThreshold)
            return false;
        threshold = std::int32_t(value);
        return true;
    }
    const double share = std::stod(number);
    // At exactly 100% the level is 255 and the threshold 16581375, which is 255 cubed, so even
    // pure white is set.
    if (share > 100.0)
        return false;
    // 20% gives level 51 and threshold 132651. 50% gives 127.5, whose cube 2072671.875 is cut to
    // 2072671, between 127 cubed (2048383) and 128 cubed (2097152). The cast drops the fraction,
    // so without the small addition a cube that came out a hair under its whole number would end
    // one too low.
    const double level = 255.0 * share / 100.0;
    threshold = std::int32_t(level * level * level + 1e-6); // whole numbers of percent land exactly
    return true;
}

// The format that --output's extension names, for a run that gives no --format.
std::optional<OutputFormat> FormatForOutput(const std::string& output)
{
    // The extension is compared without its dot and in any case, so LOGO.H means a header too. The
    // C++ header endings are listed here because the format's own word is "header", not an
    // extension.
    const std::string extension = ExtensionOf(std::filesystem::u8path(output));
    for (const char* header : {"h", "hpp", "hh", "hxx"})
        if (EqualsIgnoringCase(extension, header))
            return OutputFormat::Header;
    // "preview" and "header" are words for --format but no file endings, so they are skipped: a
    // file called x.preview names no format, and ParseRequest then falls back to C text.
    for (const auto& [word, format] : Formats())
        if (format != OutputFormat::Preview && format != OutputFormat::Header &&
            EqualsIgnoringCase(extension, word.c_str()))
            return format;
    return std::nullopt;
}

// "WxH" with whole numbers from 1 to 1024: every panel that takes vertical bytes, not only the
// window's 84 x 48.
std::string ParseFrameSize(const std::string& text, ConversionSettings& settings)
{
    // Splits at the first x in either case: "128x64" gives "128" and "64". In "84x48x2" the second
    // part is "48x2", which fails the digit test below.
    const std::size_t x = text.find_first_of("xX");
    const std::string bad = "expected WxH with W and H in 1..1024, got \"" + text + "\"";
    if (x == std::string::npos)
        return bad;
    // Four digits are enough for 1024 and keep std::stoi from overflowing. Leading zeros pass, so
    // "0084" is 84; an empty part, as in "x48", is refused.
    auto whole = [](const std::string& part, int& value) {
        if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoi(part);
        return true;
    };
    int width = 0;
    int height = 0;
    if (!whole(text.substr(0, x), width) || !whole(text.substr(x + 1), height))
        return bad;
    // Zero gets through the digit test, so the lower bound has to be checked here as well as the
    // upper one.
    if (width < kSmallestFrameSide || width > kLargestFrameSide || height < kSmallestFrameSide ||
        height > kLargestFrameSide)
        return bad;
    // Stored once both sides hold, so a refused size leaves the settings as they were.
    settings.width = width;
    settings.height = height;
    return {};
}

// The checks that involve more than one option; an empty string when the request holds.
std::string CheckCombination(const Request& request, bool named, bool namesFromFiles)
{
    // The first broken rule gives the message, so the order decides which one a user with several
    // mistakes reads. `named` says that --name was typed, not that the name is non-empty.
    const std::size_t count = request.inputs.size();
    if (count == 0)
        return "give at least one picture (with --from-array, one array text)";
    if (request.fromArray && count != 1)
        return "--from-array reads one array text (a file, or - for standard input)";
    if (named && count != 1)
        return "--name names the array of one picture; with several, each is named after its file";
    if (named && namesFromFiles)
        return "--name and --names-from-files exclude each other";
    if (!request.arrayName.empty() && !request.fromArray)
        return "--array picks one array of the text that --from-array reads";
    if (request.check && request.output.empty())
        return "--check compares with the file given by --output";
    // Counts inputs, not frames: one animated GIF with --frames passes here and meets the %d rule
    // further down.
    if (IsPictureFormat(request.format) && count != 1)
        return "--format bmp, png, xbm and pbm make one picture: give one input";
    if (request.frames && request.fromArray)
        return "--frames takes the frames of an animated GIF; an array text holds one frame";
    // Looks for the same two characters that FrameFileName replaces; without them, each frame's
    // picture would get the same file name.
    if (request.frames && IsPictureFormat(request.format) && request.output.find("%d") == std::string::npos)
        return "--frames with --format bmp, png, xbm or pbm writes a file a frame: give --output with %d where "
               "the frame number goes (--output anim_%d.png)";
    // Comes after the format is settled, so an --output ending in .png is refused in such a build
    // just as --format png is.
    if (request.format == OutputFormat::Png && !CanEncodePng())
        return "--format png is not available: this rastrel-cli was built without PNG support "
               "(RASTREL_PICTURE_KINDS=OFF)";
    for (const std::string& input : request.inputs)
        if (input == "-" && !request.fromArray)
            return "standard input (-) is read only with --from-array";
    return {};
}

// Two inputs whose arrays would get the same name; an empty string when all differ. A header
// also defines NAME_WIDTH and NAME_HEIGHT for each array, which must not meet either.
std::string CheckNamesDiffer(const Request& request)
{
    const bool header = request.format == OutputFormat::Header;
    const bool statesLayout = request.layoutGiven;
    // Outside a header an array is compared by its bare name alone. In a header it is compared by
    // the whole list from HeaderIdentifiers, which also depends on whether a layout option was
    // given.
    auto identifiers = [header, statesLayout](const std::string& name) {
        return header ? HeaderIdentifiers(name, statesLayout) : std::vector<std::string>{name};
    };
    for (std::size_t i = 0; i < request.names.size(); ++i) {
        if (header && IsHeaderReservedName(request.names[i]))
            return "the header itself uses the name " + request.names[i] + "; give the array another";
        // Compares each pair of arrays once. names[i] belongs to inputs[i], which lets the message
        // show the two files. If both become bell, it says "the array bell"; a clash on an
        // identifier other than the first array's name is shown without those words.
        for (std::size_t j = i + 1; j < request.names.size(); ++j)
            for (const std::string& a : identifiers(request.names[i]))
                for (const std::string& b : identifiers(request.names[j]))
                    if (a == b)
                        return "\"" + request.inputs[i] + "\" and \"" + request.inputs[j] + "\" would both give " +
                               (a == request.names[i] ? "the array " : "") + a + "; rename one of the files";
    }
    return {};
}

// What this build reads and writes, as the core tells it, for --help.
struct BuildKinds {
    std::string extensions; // ".bmp .png ..."
    std::string picture;    // the examples' picture, of a kind this build reads
    std::string written;    // the picture kind the last example writes
    bool readsAll = false;  // PNG, JPEG and GIF too, for the examples of their own options
};

BuildKinds KindsOfThisBuild()
{
    BuildKinds kinds;
    for (const std::string& extension : ReadableExtensions())
        kinds.extensions += (kinds.extensions.empty() ? "" : " ") + extension;
    // Searches the joined list, not single entries. The help shows its oled-icon.png and
    // spinner.gif examples only when both kinds can be read, so a smaller build does not advertise
    // commands it would refuse.
    kinds.readsAll = kinds.extensions.find(".png") != std::string::npos &&
                     kinds.extensions.find(".gif") != std::string::npos;
    kinds.picture = kinds.readsAll ? "logo.png" : "logo.bmp";
    // Asked of the PNG writer, apart from the reading test above, because this is the kind the
    // last example writes.
    kinds.written = CanEncodePng() ? "png" : "bmp";
    return kinds;
}

} // namespace

// True for the formats whose result is a picture file. C text, headers and previews may take
// several inputs; these take one, and with --frames they need a numbered --output.
bool IsPictureFormat(OutputFormat format)
{
    return format == OutputFormat::Bitmap || format == OutputFormat::Png || format == OutputFormat::Xbm ||
           format == OutputFormat::Pbm;
}

// Replaces the first "%d" as plain text, not as a printf format, so other percent signs stay and
// "anim_%d.png" with index 3 gives "anim_3.png". A pattern without it comes back unchanged.
std::string FrameFileName(const std::string& pattern, int index)
{
    std::string name = pattern;
    const std::size_t at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(index));
    return name;
}

// The arguments come by value because they are reversed and handed to CLI11 as a vector it may
// change. The options keep references to locals of this function (request, name, direction,
// bitOrder), so `app` must not parse again once the request has been moved out.
RequestParse ParseRequest(std::vector<std::string> arguments)
{
    const BuildKinds kinds = KindsOfThisBuild();
    // The help's texts keep their lines as they print.
    // clang-format off
    CLI::App app{"Turns pictures into C arrays for graphic LCDs and their libraries. Each picture is\n"
                 "scaled to the frame and cut to black and white: a pixel is set (black) when red x\n"
                 "green x blue is not above the threshold.\n"
                 "\n"
                 "Bytes: by default vertical, eight stacked pixels a byte, the top one in bit 0, bank by\n"
                 "bank (a bank is eight rows), column by column: the memory of page controllers (PCD8544,\n"
                 "SSD1306, SH1106, SSD1309, ST7565, UC1701, KS0108). --layout horizontal gives rows of\n"
                 "bytes, eight pixels of a row a byte, the leftmost in bit 7, each row padded to whole\n"
                 "bytes: what drawBitmap of graphics libraries, the ST7920 and e-paper panels take. The\n"
                 "option --bit-order swaps the bit of the first pixel; u8g2's drawXBM takes --format xbm.\n"
                 "\n"
                 "This build reads: " + kinds.extensions + " pictures; C array text with --from-array\n"
                 "This build writes: array text (c, header), block previews (preview), " +
                     (CanEncodePng() ? ".bmp, .png, .xbm and .pbm pictures" : ".bmp, .xbm and .pbm pictures"),
                 "rastrel-cli"};
    // An argument that begins with '/' is a file name on every system, not a Windows-style option.
    app.allow_windows_style_options(false);
    app.get_formatter()->column_width(26);
    const std::string& logo = kinds.picture;
    app.footer("Exit codes: 0 done, 1 a picture, array text or output failed (or --check found the\n"
               "file out of date), 2 the options are wrong.\n"
               "Examples:\n"
               "  rastrel-cli --size 84x48 " + logo + " --output logo.h\n"
               "  rastrel-cli --size 128x64 " + logo + " --layout horizontal --output logo.h\n"
               "  rastrel-cli " + logo + " icons/bell.bmp --output pictures.h --check\n"
               "  rastrel-cli " + logo + " --format preview\n" +
               (kinds.readsAll ? "  rastrel-cli --background black --invert oled-icon.png\n"
                                 "  rastrel-cli --frames spinner.gif --format png --output spinner_%d.png\n"
                               : "") +
               "  rastrel-cli --from-array logo.h --format " + kinds.written + " --output logo." + kinds.written);
    // clang-format on

    Request request;
    std::string name;
    bool namesFromFiles = false;

    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", RASTREL_VERSION, "print the version and exit");
    app.add_option("PICTURE", request.inputs, "pictures (" + kinds.extensions + "); with --from-array a C file or -")
        ->type_name("");
    app.add_option_function<std::string>(
           "--size",
           [&request](const std::string& text) {
               // A callback refuses a value by throwing; returning normally accepts it.
               // ParseFrameSize returns its reason as text, so it is wrapped here together with
               // the option's name.
               const std::string error = ParseFrameSize(text, request.settings);
               if (!error.empty())
                   throw CLI::ValidationError("--size", error);
           },
           "frame size, W and H in 1..1024 (default 84x48, or a header's own)")
        ->type_name("WxH");
    app.add_option_function<std::string>(
           "--threshold",
           [&request](const std::string& text) {
               if (!ParseThreshold(text, request.settings.threshold))
                   // clang-format off
                   throw CLI::ValidationError(
                       "--threshold", "\"" + text + "\" is neither a number from 0 to " + std::to_string(kMaxThreshold) +
                                          " nor a percentage from 0% to 100%: a pixel is set where red x green x "
                                          "blue is at most the number, or its brightness at most the percentage "
                                          "(default " + std::to_string(kDefaultThreshold) + ", about 50%)");
               // clang-format on
           },
           "set where R*G*B <= N (0..16777216; default 2074602) or brightness <= P%")
        ->type_name("N|P%");
    app.add_flag("--invert", request.settings.invert, "swap set and clear pixels");
    AddWordOption(app, "--background", Words<Colour>{{"white", clWhite}, {"black", clBlack}},
                  request.settings.background,
                  "transparent pixels and contain's margins lie on: white (default) or black", "COLOUR");
    AddWordOption(app, "--fit", Words<Fit>{{"stretch", Fit::Stretch}, {"contain", Fit::Contain}, {"cover", Fit::Cover}},
                  request.settings.fit, "stretch (default), contain (whole, on the background), cover (the middle)",
                  "HOW");
    AddWordOption(app, "--dither", Dithers(), request.settings.dither,
                  "dithering for photos: none (default), floyd-steinberg, atkinson, ordered", "METHOD");
    // The pointer is kept so that, after parsing, count() can tell whether --name was typed. In
    // the check, an empty string accepts the name and other text is the reason for refusing it.
    const CLI::Option* nameOption =
        app.add_option("--name", name, "the array's name, for one picture (default lcd_image_mas)")
            ->check(
                [](const std::string& text) {
                    const std::string refusal = ArrayNameRefusal(text);
                    return refusal.empty() ? std::string() : "\"" + text + "\" " + refusal;
                },
                "")
            ->type_name("IDENT");
    app.add_flag("--names-from-files", namesFromFiles,
                 "name even a single picture's array after its file, as several are");
    AddWordOption(app, "--format", Formats(), request.format,
                  std::string("c, header, preview, bmp, ") + (CanEncodePng() ? "png, " : "") +
                      "xbm, pbm; default: --output's extension or c",
                  "KIND");
    // Vertical is the real default. The bit order's starting value is a mere placeholder: it is
    // read only when --bit-order was given, and otherwise the order follows from the direction.
    ByteDirection direction = ByteDirection::Vertical;
    BitOrder bitOrder = BitOrder::LsbFirst;
    AddWordOption(
        app, "--layout",
        Words<ByteDirection>{{"vertical", ByteDirection::Vertical}, {"horizontal", ByteDirection::Horizontal}},
        direction, "vertical (default: stacked pixels, in banks) or horizontal (rows)", "DIR");
    AddWordOption(app, "--bit-order", Words<BitOrder>{{"lsb", BitOrder::LsbFirst}, {"msb", BitOrder::MsbFirst}},
                  bitOrder, "bit of a byte's first pixel: lsb (vertical's default), msb (horizontal's)", "BIT");
    app.add_option("--output", request.output, "write to FILE (replaced only once all is written), not standard output")
        ->type_name("FILE");
    app.add_flag("--check", request.check,
                 "write nothing; exit 0 if the --output FILE holds that (CR LF = LF), else 1");
    app.add_flag("--frames", request.frames, "every GIF frame: arrays NAME_0, NAME_1...; pictures: --output f_%d.bmp");
    app.add_flag("--from-array", request.fromArray, "read a C array's bytes (its first { ... }) back into a frame");
    app.add_option("--array", request.arrayName, "the array --from-array reads, by name (default the first)")
        ->type_name("NAME");

    // CLI11 takes the arguments last first.
    std::reverse(arguments.begin(), arguments.end());
    RequestParse result;
    try {
        // Runs the callbacks and fills the bound variables. The count() calls below mean something
        // only after it, and they are needed because a default typed out by hand looks the same as
        // no option at all.
        app.parse(arguments);
        const bool named = nameOption->count() > 0;
        request.sizeGiven = app.count("--size") > 0;
        // An explicit --format wins over the extension: --format c --output logo.h writes C text.
        // Without it, an extension that names no format gives C as well.
        if (app.count("--format") == 0 && !request.output.empty())
            request.format = FormatForOutput(request.output).value_or(OutputFormat::C);
        const bool directionGiven = app.count("--layout") > 0;
        const bool bitOrderGiven = app.count("--bit-order") > 0;
        request.layoutGiven = directionGiven || bitOrderGiven;
        // With --layout horizontal alone, the bit order is the usual one for rows; --bit-order
        // alone changes the order and keeps the vertical direction.
        request.layout = {direction, bitOrderGiven ? bitOrder : UsualBitOrder(direction)};
        // XBM has one fixed layout. Options that agree with it are accepted, and those that
        // contradict it are refused rather than silently ignored. The assignment is still needed
        // after --layout horizontal alone, since the usual bit order for rows is not XBM's.
        if (request.format == OutputFormat::Xbm) {
            if ((directionGiven && direction != ByteDirection::Horizontal) ||
                (bitOrderGiven && bitOrder != BitOrder::LsbFirst))
                throw CLI::ValidationError("--format xbm writes X11's own layout, horizontal with the leftmost pixel "
                                           "in bit 0: leave out --layout and --bit-order");
            request.layout = {ByteDirection::Horizontal, BitOrder::LsbFirst};
        }
        // Has to come before the naming loop: it makes sure that --name goes with a single input,
        // so the loop cannot give one typed name to several arrays.
        std::string problem = CheckCombination(request, named, namesFromFiles);
        if (problem.empty()) {
            // Adds one name for each input in the same order, which CheckNamesDiffer relies on. An
            // XBM takes its file's name even for a single picture, while a single C array keeps
            // the default unless --names-from-files is given.
            for (const std::string& input : request.inputs) {
                if (named)
                    request.names.push_back(name);
                else if (request.inputs.size() > 1 || namesFromFiles || request.format == OutputFormat::Xbm)
                    request.names.push_back(ArrayNameForFile(std::filesystem::u8path(input)));
                else
                    request.names.push_back(kDefaultArrayName);
            }
            // Only the array text names its arrays.
            if (request.format == OutputFormat::C || request.format == OutputFormat::Header)
                problem = CheckNamesDiffer(request);
        }
        // These tests ask whether the option was typed, so even --dither none is refused with
        // --from-array. Each one waits for an empty `problem`, so an earlier message is not
        // overwritten.
        if (problem.empty() && request.fromArray && (app.count("--threshold") > 0 || app.count("--dither") > 0))
            problem = "--threshold and --dither turn a picture's colours into pixels; an array's pixels are "
                      "already set or clear";
        if (problem.empty() && request.fromArray && app.count("--fit") > 0)
            problem = "--fit shapes a picture for the frame; an array already has the frame's size";
        if (problem.empty() && request.fromArray && app.count("--background") > 0)
            problem = "--background lays a picture's transparent pixels on a colour; an array's pixels are "
                      "already set or clear";
        // Thrown instead of returned, so these refusals get the same wording and exit code as
        // CLI11's own.
        if (!problem.empty())
            throw CLI::ValidationError(problem);
    } catch (const CLI::ParseError& e) {
        // Into strings, not CLI11's own streams, so that the caller prints them: a message naming
        // a file then reaches a console readably.
        std::ostringstream out;
        std::ostringstream err;
        // CLI11 also reports --help and --version by throwing, with code 0 and their text in
        // `out`; real errors go to `err` with another code.
        const int code = app.exit(e, out, err);
        result.output = out.str();
        result.error = err.str();
        // PrintErrorLine adds a line break of its own, so one left here would print an empty line.
        while (!result.error.empty() && result.error.back() == '\n')
            result.error.pop_back();
        // CLI11 has a different number for each kind of error; callers of the program see the one
        // usage code that the help promises.
        result.exitCode = code == 0 ? 0 : kExitUsage;
        return result;
    }
    // Set only on success. On the path above it stays empty, and that is how RunConverter knows to
    // print the messages and stop.
    result.request = std::move(request);
    return result;
}

// Gives the word that --dither takes for the method, so the result can be typed back as an option.
// A value missing from the table reads as "none".
std::string DitherName(Dither method)
{
    for (const auto& [name, value] : Dithers())
        if (value == method)
            return name;
    return "none";
}

} // namespace rastrel
