#pragma once
// Runs rastrel-cli as a process by its argument vector, without a shell, so that the same tests
// run natively and, in the Windows build, under Wine. Each test gets a folder of its own for
// its files; what a run writes to standard output and error is kept apart from it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "../core/support/bmp_builder.h"
#include "../core/support/temp_folder.h"

namespace converter {

namespace fs = std::filesystem;

struct CliRun {
    int exitCode = -1;
    bool timedOut = false; // stopped after waiting too long
    std::string out;
    std::string err;
};

// Standard error is a text stream: Windows ends its lines with CR LF.
#ifdef _WIN32
inline const char* kLineEnd = "\r\n";
inline const char* kNoInput = "NUL";
#else
inline const char* kLineEnd = "\n";
inline const char* kNoInput = "/dev/null";
#endif

// One line of standard error as the converter ends it.
inline std::string Line(const std::string& text)
{
    return text + kLineEnd;
}

// A path the build gave us as text. Built on Linux and run under Wine, it is a Unix path,
// which Wine shows as drive Z:.
inline fs::path BuildPath(const std::string& text)
{
#ifdef _WIN32
    if (!text.empty() && text.front() == '/')
        return fs::u8path("Z:" + text).make_preferred();
#endif
    return fs::u8path(text);
}

using testfiles::Slurp;

// Where a run's standard streams come from and go to, and how long it may take.
struct Streams {
    fs::path in = kNoInput;
    fs::path out;
    fs::path err;
    std::chrono::seconds patience{120};
    std::uint64_t fileSizeLimit = 0; // bytes; 0 for none (POSIX only)
    std::uint64_t memoryLimit = 0;   // bytes of address space, as `ulimit -v`; 0 for none (POSIX only)
};

#ifdef _WIN32

// Quoted so that CommandLineToArgvW, which the converter reads its arguments with, gives the
// argument back unchanged.
inline std::wstring QuoteArgument(const std::wstring& argument)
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

inline void RunProgram(const fs::path& program, const std::vector<std::string>& arguments, const Streams& streams,
                       CliRun& run)
{
    std::wstring commandLine = QuoteArgument(program.wstring());
    for (const std::string& argument : arguments)
        commandLine += L" " + QuoteArgument(fs::u8path(argument).wstring());

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE input =
        CreateFileW(streams.in.c_str(), GENERIC_READ, share, &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    auto create = [&](const fs::path& path) {
        return CreateFileW(path.c_str(), GENERIC_WRITE, share, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE output = create(streams.out);
    const HANDLE error = create(streams.err);
    if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE) {
        run.exitCode = -2;
        return;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    // Wine on a busy machine now and then fails a start that succeeds a moment later.
    BOOL started = FALSE;
    DWORD failure = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(200);
        started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                 nullptr, &startup, &process);
        failure = started ? 0 : GetLastError();
    }
    CloseHandle(input);
    CloseHandle(output);
    CloseHandle(error);
    if (!started) {
        ADD_FAILURE() << "the converter did not start: error " << failure;
        return;
    }
    const DWORD waitMs = static_cast<DWORD>(std::chrono::milliseconds(streams.patience).count());
    if (WaitForSingleObject(process.hProcess, waitMs) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        run.timedOut = true;
    } else {
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        run.exitCode = static_cast<int>(exitCode);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

#else

inline void RunProgram(const fs::path& program, const std::vector<std::string>& arguments, const Streams& streams,
                       CliRun& run)
{
    std::vector<std::string> texts{program.string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int input = open(streams.in.c_str(), O_RDONLY | O_NOCTTY);
        const int output = open(streams.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644);
        const int error = open(streams.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644);
        if (input < 0 || output < 0 || error < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(error, 2) < 0)
            _exit(127);
        // As a shell leaves them: whatever this test program does with the signals.
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        if (streams.fileSizeLimit) {
            const rlimit limit{streams.fileSizeLimit, streams.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(127);
        }
        if (streams.memoryLimit) {
            const rlimit limit{streams.memoryLimit, streams.memoryLimit};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0)
        return;
    const auto giveUp = std::chrono::steady_clock::now() + streams.patience;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < giveUp)
        usleep(10000);
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        run.timedOut = true;
        return;
    }
    if (done == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (done == child && WIFSIGNALED(status))
        run.exitCode = 128 + WTERMSIG(status); // as a shell reports it
}

#endif

// A test's own folder, in its full form as the converter names files in its messages, and
// the converter run with its files there.
class ConverterTest : public ::testing::Test {
protected:
    CliRun Cli(const std::vector<std::string>& arguments) { return CliWith(arguments, Streams{}); }
    // Output or error left empty goes to a file of the run's own, which is read back: Wine
    // may still hold the last run's for a moment. What goes elsewhere (a terminal, a device)
    // is not read.
    CliRun CliWith(const std::vector<std::string>& arguments, Streams streams)
    {
        ++count_;
        const bool ownOutput = streams.out.empty();
        const bool ownError = streams.err.empty();
        if (ownOutput)
            streams.out = runs_.Place("out" + std::to_string(count_) + ".txt");
        if (ownError)
            streams.err = runs_.Place("err" + std::to_string(count_) + ".txt");
        CliRun run;
        RunProgram(BuildPath(RASTREL_CLI), arguments, streams, run);
        if (ownOutput)
            run.out = Slurp(streams.out);
        if (ownError)
            run.err = Slurp(streams.err);
        return run;
    }
    // With standard input taken from `text`.
    CliRun CliReading(const std::vector<std::string>& arguments, const std::string& text)
    {
        Streams streams;
        streams.in = runs_.WriteText("in" + std::to_string(count_ + 1) + ".txt", text);
        return CliWith(arguments, streams);
    }

    fs::path Place(const std::string& name) const { return files_.Place(name); }
    // The same as the text an argument or a message gives.
    std::string Path(const std::string& name) const { return files_.Path(name); }
    std::string Write(const std::string& name, const testbmp::Bytes& bytes) const { return files_.Write(name, bytes); }
    // Text written as it is, whatever the platform's line ends.
    std::string WriteText(const std::string& name, const std::string& text) const
    {
        return files_.WriteText(name, text);
    }
    // How many names a folder of the test's files holds.
    std::size_t Count(const std::string& folder = ".") const { return files_.Count(folder); }

private:
    testfiles::TempFolder files_;
    testfiles::TempFolder runs_; // what the runs read and wrote on their standard streams
    int count_ = 0;
};

} // namespace converter
