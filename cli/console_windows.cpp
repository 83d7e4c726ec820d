#include "cli/console.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include "core/platform/wide_text.h"

namespace rastrel {

// The narrow argv of a Windows program holds the names in the ANSI code page, which loses every
// character outside it (Cyrillic on a Western system, for instance); the wide command line has them all.
std::vector<std::string> Utf8Arguments(int, char**)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

void UseBinaryStandardOutput()
{
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

void UseBinaryStandardInput()
{
    _setmode(_fileno(stdin), _O_BINARY);
}

// A console shows UTF-16 written with WriteConsoleW whatever its code page.
bool WriteConsoleLine(const std::string& text)
{
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return false;
    std::fflush(stderr);
    const std::wstring line = WideFromUtf8(text) + L"\r\n";
    DWORD written = 0;
    return WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) != 0;
}

} // namespace rastrel
