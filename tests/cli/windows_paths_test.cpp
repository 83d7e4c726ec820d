// Runs rastrel-cli as a process, without a shell, so that the same tests run natively and, in
// the Windows build, under Wine: names in any script, the bytes written, the system's messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "../core/support/system_words.h"
#include "core/text/array_text.h"
#include "core/converting/frame_conversion.h"
#include "worked_example.h"

namespace fs = std::filesystem;
using testbmp::Example1;
using testbmp::kExample1Text;

namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Standard error is a text stream: Windows ends its lines with CR LF.
#ifdef _WIN32
const char* kLineEnd = "\r\n";
#else
const char* kLineEnd = "\n";
#endif

// A path the build gave us as text. Built on Linux and run under Wine, it is a Unix path,
// which Wine shows as drive Z:.
fs::path BuildPath(const std::string& text)
{
#ifdef _WIN32
    if (!text.empty() && text.front() == '/')
        return fs::u8path("Z:" + text).make_preferred();
#endif
    return fs::u8path(text);
}

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

#ifdef _WIN32

std::wstring Wide(const std::string& utf8)
{
    return fs::u8path(utf8).wstring();
}

// Quoted so that CommandLineToArgvW, which the converter reads its arguments with, gives the
// argument back unchanged.
std::wstring QuoteArgument(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

int RunProgram(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& out,
               const fs::path& err)
{
    std::wstring commandLine = QuoteArgument(program.wstring());
    for (const std::string& argument : arguments)
        commandLine += L" " + QuoteArgument(Wide(argument));

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    auto create = [&inherit](const fs::path& path) {
        return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const HANDLE output = create(out);
    const HANDLE error = create(err);
    if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE)
        return -2;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    CloseHandle(input);
    CloseHandle(output);
    CloseHandle(error);
    if (!started)
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(exitCode);
}

#else

int RunProgram(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& out,
               const fs::path& err)
{
    std::vector<std::string> texts{program.string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || output < 0 || error < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(error, 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

#endif

class ConverterProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("rastrel-paths-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        // The full form, as the converter names a file in its messages.
        dir_ = fs::absolute(dir_).make_preferred();
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Each run writes files of its own: Wine may still hold the last run's for a moment.
    CliRun Cli(const std::vector<std::string>& arguments)
    {
        const fs::path out = dir_ / ("out" + std::to_string(++runs_) + ".txt");
        const fs::path err = dir_ / ("err" + std::to_string(runs_) + ".txt");
        CliRun run;
        run.exitCode = RunProgram(BuildPath(RASTREL_CLI), arguments, out, err);
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }

    // A file in the test's folder, its name in UTF-8 with '/' between folders.
    fs::path Place(const std::string& name) const { return (dir_ / fs::u8path(name)).make_preferred(); }

    fs::path Write(const std::string& name, const testbmp::Bytes& bytes) const
    {
        const fs::path path = Place(name);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
    int runs_ = 0;
};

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
        const fs::path picture = Write(name, Example1());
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
    EXPECT_EQ(run.err,
              "Cannot open file \"" + missing.u8string() + "\". " + testwords::MissingFile() + "." + kLineEnd);
    EXPECT_EQ(run.out, "");

    const CliRun unknown = Cli({Place("Картинки/заметки.TXT").u8string()});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, std::string("Unknown picture file extension (.TXT)") + kLineEnd);
}

} // namespace
