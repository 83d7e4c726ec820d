// Runs the rastrel-cli program end to end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../core/bmp_builder.h"

namespace fs = std::filesystem;
using namespace testbmp;

namespace {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("rastrel-cli-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Path(name);
    }
    static std::string Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    CliRun Cli(const std::string& arguments) const
    {
        const std::string command = std::string("'") + RASTREL_CLI + "' " + arguments + " >'" + Path("out.txt") +
                                    "' 2>'" + Path("err.txt") + "' </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(Path("out.txt")), Slurp(Path("err.txt"))};
    }

    // The first worked example: 4 x 8 with (0,0), column 1, (2,7), (3,1) and (3,4) black.
    Bytes Example1() const
    {
        std::vector<rastrel::Colour> colours(32, 0xFFFFFF);
        auto black = [&](int x, int y) { colours[std::size_t(y * 4 + x)] = 0; };
        black(0, 0);
        for (int y = 0; y < 8; ++y)
            black(1, y);
        black(2, 7);
        black(3, 1);
        black(3, 4);
        return Rgb24(4, 8, colours);
    }

    fs::path dir_;
};

const char* kExample1Text = "static const char lcd_image_mas[4] =\r\n{ 0x01, 0xFF, 0x80, 0x12};\r\n";

} // namespace

TEST_F(CliTest, ConvertsABitmapIntoTheArrayTextAndOneLineBreak)
{
    const std::string picture = Write("example.bmp", Example1());
    const CliRun run = Cli("--size 4x8 '" + picture + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kExample1Text);
    EXPECT_EQ(run.err, "");

    const CliRun inverted = Cli("--size 4x8 --invert '" + picture + "'");
    EXPECT_EQ(inverted.out, "static const char lcd_image_mas[4] =\r\n{ 0xFE, 0x00, 0x7F, 0xED};\r\n");
}

TEST_F(CliTest, DefaultFrameIs84x48AndTheThresholdMovesTheCut)
{
    const std::string grey = Write("grey.bmp", Rgb24(1, 1, {rastrel::MakeColour(128, 128, 128)}));
    const CliRun light = Cli("'" + grey + "'");
    EXPECT_EQ(light.exitCode, 0);
    EXPECT_EQ(light.out.rfind("static const char lcd_image_mas[504] =\r\n{ 0x00,", 0), 0u);
    const CliRun dark = Cli("--threshold 2097152 '" + grey + "'");
    EXPECT_EQ(dark.out.rfind("static const char lcd_image_mas[504] =\r\n{ 0xFF,", 0), 0u);
    EXPECT_NE(dark.out.find("0xFF};\r\n"), std::string::npos);
}

TEST_F(CliTest, LoadFailuresExitWith1AndTheErrorBoxText)
{
    const std::string jpeg = Write("photo.bmp", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const struct {
        std::string argument;
        std::string message;
    } cases[] = {
        {Path("photo.TIF"), "Unknown picture file extension (.TIF)\n"},
        {Path("missing.bmp"), "Cannot open file \"" + Path("missing.bmp") + "\". No such file or directory.\n"},
        {jpeg, "Bitmap image is not valid.\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli("'" + c.argument + "'");
        EXPECT_EQ(run.exitCode, 1) << c.argument;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliTest, UsageErrorsExitWith2)
{
    const std::string picture = Write("example.bmp", Example1());
    const std::string arguments[] = {
        "",
        "--size 3x8 '" + picture + "'",
        "--size 85x8 '" + picture + "'",
        "--size 4x7 '" + picture + "'",
        "--size 4x49 '" + picture + "'",
        "--size 4by8 '" + picture + "'",
        "--size -4x8 '" + picture + "'",
        "--threshold -1 '" + picture + "'",
        "--threshold 16777217 '" + picture + "'",
        "--bogus '" + picture + "'",
    };
    for (const std::string& a : arguments) {
        const CliRun run = Cli(a);
        EXPECT_EQ(run.exitCode, 2) << a;
        EXPECT_EQ(run.out, "") << a;
        EXPECT_NE(run.err, "") << a;
    }
    // Sizes off the fields' steps are allowed, as the fields let them through.
    EXPECT_EQ(Cli("--size 30x12 '" + picture + "'").exitCode, 0);
}

TEST_F(CliTest, HelpAndVersion)
{
    const CliRun version = Cli("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "1.0.0.2\n");
    const CliRun help = Cli("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--threshold"), std::string::npos);
}

TEST_F(CliTest, OutputFileIsReplacedOnlyOnSuccess)
{
    const std::string picture = Write("example.bmp", Example1());
    const std::string output = Path("image.h");
    std::ofstream(output) << "previous";

    CliRun failed = Cli("--output '" + output + "' '" + Path("missing.bmp") + "'");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(Slurp(output), "previous");

    CliRun ok = Cli("--size 4x8 --output '" + output + "' '" + picture + "'");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(Slurp(output), kExample1Text);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_))
        ++files;
    EXPECT_EQ(files, 4u) << "no temporary file is left behind"; // example.bmp, image.h, out.txt, err.txt

    const CliRun unwritable = Cli("--size 4x8 --output '" + Path("no/such/dir/image.h") + "' '" + picture + "'");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("Cannot create file"), std::string::npos);
}
