// Runs rastrel-cli as a process, without a shell, so that the same tests run natively and, in
// the Windows build, under Wine: names in any script, the bytes written, the system's messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../core/support/system_words.h"
#include "converter_runner.h"
#include "core/converting/frame_conversion.h"
#include "core/text/array_text.h"
#include "worked_example.h"

namespace fs = std::filesystem;
using converter::BuildPath;
using converter::Line;
using converter::CliRun;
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
        const rastrel::FrameConversion expected = rastrel::ConvertPictureFile(entry.path(), {});
        ASSERT_TRUE(expected) << entry.path().u8string() << ": " << expected.error;
        const CliRun run = Cli({entry.path().u8string()});
        EXPECT_EQ(run.exitCode, 0) << entry.path().u8string() << ": " << run.err;
        EXPECT_EQ(run.out, rastrel::BuildArrayText(*expected.frame) + "\r\n") << entry.path().u8string();
        EXPECT_EQ(run.err, "");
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

        const fs::path output = picture.parent_path() / fs::u8path("массив.h");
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

} // namespace
