// Runs rastrel-cli as a process, without a shell, so that the same tests run natively and, in
// the Windows build, under Wine: names in any script, the bytes written, the system's messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../core/support/system_words.h"
#include "converter_runner.h"
#include "core/converting/frame_conversion.h"
#include "core/text/array_text.h"
#include "core/writing/png_writer.h"
#include "worked_example.h"
#include "tests/core/support/error_of.h"

namespace fs = std::filesystem;
using converter::BuildPath;
using converter::CliRun;
using converter::kLineEnd;
using converter::Line;
using converter::Slurp;
using testbmp::Example1;
using testbmp::kExample1Text;

namespace {

using ConverterProcess = converter::ConverterTest;

TEST_F(ConverterProcess, EveryGoodBitmapOfTheSuiteGivesTheCoresTextByteForByte)
{
    const fs::path suite = BuildPath(RASTREL_BMP_SUITE) / "g";
    if (!fs::is_directory(suite))
        GTEST_SKIP() << "no bitmap suite at " << suite.u8string();
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(suite)) {
        if (entry.path().extension() != ".bmp")
            continue;
        ++files;
        const auto expected = rastrel::ConvertPictureFile(entry.path(), {});
        ASSERT_TRUE(expected) << entry.path().u8string() << ": " << ErrorOf(expected);
        const CliRun run = Cli({entry.path().u8string()});
        EXPECT_EQ(run.exitCode, 0) << entry.path().u8string() << ": " << run.err;
        EXPECT_EQ(run.out, rastrel::BuildArrayText(expected->frame) + "\r\n") << entry.path().u8string();
        // Nothing on standard error but the note on a frame of one colour.
        EXPECT_TRUE(run.err.empty() || run.err.rfind("Note: ", 0) == 0) << run.err;
    }
    EXPECT_GT(files, 20u);
}

TEST_F(ConverterProcess, NamesInAnyScriptLoadAndTakeTheOutput)
{
    const char* names[] = {
        "Картинки/логотип.bmp",
        "Εικόνες/λογότυπο.bmp",
        "画像/ロゴ.bmp",
        "with space/and 'quotes\".bmp",
    };
    for (const char* name : names) {
#ifdef _WIN32
        if (std::string(name).find('"') != std::string::npos)
            continue; // Windows allows no '"' in a name
#endif
        const fs::path picture = fs::u8path(Write(name, Example1()));
        const CliRun toStandardOutput = Cli({"--size", "4x8", picture.u8string()});
        EXPECT_EQ(toStandardOutput.exitCode, 0) << name << ": " << toStandardOutput.err;
        EXPECT_EQ(toStandardOutput.out, kExample1Text) << name;

        const fs::path output = picture.parent_path() / fs::u8path("массив.c");
        std::ofstream(output) << "previous";
        const CliRun toFile = Cli({"--size", "4x8", "--output", output.u8string(), picture.u8string()});
        EXPECT_EQ(toFile.exitCode, 0) << name << ": " << toFile.err;
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(Slurp(output), kExample1Text) << name;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(picture.parent_path()))
            ++files;
        EXPECT_EQ(files, 2u) << name << ": the picture and the output, no temporary file left";
    }
}

TEST_F(ConverterProcess, MessagesNameTheFileInUtf8WithTheSystemsReason)
{
    const fs::path missing = Place("Картинки/нет такого.bmp");
    fs::create_directories(missing.parent_path());
    const CliRun run = Cli({missing.u8string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Line("Cannot open file \"" + missing.u8string() + "\". " + testwords::MissingFile() + "."));
    EXPECT_EQ(run.out, "");

    const CliRun unknown = Cli({Place("Картинки/заметки.TXT").u8string()});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, Line("Unknown picture file extension (.TXT)"));
}

TEST_F(ConverterProcess, HelpSaysWhatThisBuildReadsAndWrites)
{
    std::string extensions;
    for (const std::string& extension : rastrel::ReadableExtensions())
        extensions += (extensions.empty() ? "" : " ") + extension;
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    // The help is text: Windows ends its lines with CR LF.
    EXPECT_NE(help.out.find(kLineEnd +
                            ("This build reads: " + extensions + " pictures; C array text with --from-array") +
                            kLineEnd),
              std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("pictures (" + extensions + ")"), std::string::npos) << help.out;
    const std::string writes =
        kLineEnd + std::string("This build writes: array text (c, header), block previews (preview), ");
    const std::size_t writesAt = help.out.find(writes);
    ASSERT_NE(writesAt, std::string::npos) << help.out;
    const std::size_t from = writesAt + writes.size();
    const std::string written = help.out.substr(from, help.out.find(kLineEnd, from) - from);
    EXPECT_EQ(written, rastrel::CanEncodePng() ? ".bmp, .png, .xbm and .pbm pictures" : ".bmp, .xbm and .pbm pictures");
    // Every example names pictures this build reads.
    if (extensions.find(".png") == std::string::npos) {
        EXPECT_EQ(help.out.find(".png"), std::string::npos) << help.out;
    }
}

#ifdef RASTREL_TEST_DATA

// The converter's text for a picture, as the core in this test makes it.
std::string CoreText(const std::string& picture, const rastrel::ConversionSettings& settings)
{
    const auto frame = rastrel::ConvertPictureFile(BuildPath(picture), settings);
    if (!frame)
        return "cannot convert " + picture + ": " + ErrorOf(frame);
    return rastrel::BuildArrayText(frame->frame) + "\r\n";
}

// Each PNG, JPEG and GIF sample converted by the program gives the text of its reference bitmap
// (decoded by another library), so the decoders of every build agree byte for byte. The samples
// are named by the build's own Unix-style paths: under Wine a name beginning with '/' is a file on
// the current drive, never an option.
TEST_F(ConverterProcess, EveryPictureSampleGivesTheTextOfItsReferenceBitmap)
{
    struct Setting {
        std::vector<std::string> arguments;
        rastrel::ConversionSettings settings;
    };
    rastrel::ConversionSettings small;
    small.width = 24;
    small.height = 16;
    rastrel::ConversionSettings inverted;
    inverted.width = 48;
    inverted.height = 24;
    inverted.threshold = 4000000;
    inverted.invert = true;
    rastrel::ConversionSettings dithered;
    dithered.width = 44;
    dithered.height = 32;
    dithered.dither = rastrel::Dither::FloydSteinberg;
    const std::vector<Setting> settings = {
        {{}, {}},
        {{"--size", "24x16"}, small},
        {{"--size", "48x24", "--threshold", "4000000", "--invert"}, inverted},
        {{"--size", "44x32", "--dither", "floyd-steinberg"}, dithered},
    };
    const std::string data = RASTREL_TEST_DATA;
    std::size_t samples = 0;
    for (const char* kind : {"png", "jpeg", "gif"}) {
        for (const auto& entry : fs::directory_iterator(BuildPath(data + "/" + kind))) {
            const std::string name = entry.path().filename().u8string();
            const std::string reference = data + "/reference/" + name + ".bmp";
            if (!fs::exists(BuildPath(reference)))
                continue; // ImageMagick could not make one, see tests/data/README.md
            ++samples;
            for (const Setting& setting : settings) {
                std::vector<std::string> arguments = setting.arguments;
                arguments.push_back(data + "/" + kind + "/" + name);
                const CliRun run = Cli(arguments);
                EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
                EXPECT_EQ(run.out, CoreText(reference, setting.settings)) << name << " with " << arguments.front();
                // Nothing on standard error but an animation's note that only its first frame counts,
                // or the note on a frame of one colour.
                EXPECT_TRUE(run.err.empty() || run.err.find("only the first is converted") != std::string::npos ||
                            run.err.rfind("Note: ", 0) == 0)
                    << name << ": " << run.err;
            }
        }
    }
    EXPECT_GE(samples, 9u);
}

// A Unix-style absolute path into a Cyrillic folder, for the picture read and for the PNG written.
TEST_F(ConverterProcess, AnAbsolutePathBeginningWithSlashIsAFileName)
{
    const std::string data = RASTREL_TEST_DATA;
    const std::string folder = std::string(RASTREL_SCRATCH) + "/Картинки " + std::to_string(std::random_device{}());
    fs::create_directories(BuildPath(folder));
    const std::string picture = folder + "/логотип.png";
    fs::copy_file(BuildPath(data + "/png/palette-trns.png"), BuildPath(picture));
    rastrel::ConversionSettings settings;
    settings.width = 48;
    settings.height = 32;
    const std::string expected = CoreText(data + "/reference/palette-trns.png.bmp", settings);

    const CliRun text = Cli({"--size", "48x32", picture});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, expected);

    const std::string written = folder + "/кадр.png";
    const CliRun png = Cli({"--size", "48x32", "--format", "png", "--output", written, picture});
    EXPECT_EQ(png.exitCode, 0) << png.err;
    EXPECT_EQ(Slurp(BuildPath(written)).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const CliRun back = Cli({"--size", "48x32", written});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.out, expected);

    std::error_code ignored;
    fs::remove_all(BuildPath(folder), ignored);
}

#endif

} // namespace
