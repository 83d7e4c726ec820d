/*
 * Fetches the thread's last Windows error and turns a code into UTF-8 text, trimmed of its ending.
 */
#include "core/platform/system_error_text.h"

#include <windows.h>

#include "core/platform/wide_text.h"

namespace rastrel {

SystemErrorCode LastSystemError()
{
    return GetLastError();
}

std::string SystemErrorText(SystemErrorCode code)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // On failure the buffer stays null and the length 0, which gives an empty text.
    std::wstring wide(buffer ? buffer : L"", length);
    LocalFree(buffer);
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!wide.empty() &&
           (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' || wide.back() == L'.'))
        wide.pop_back();
    if (wide.empty())
        return "Unknown error " + std::to_string(code);
    return Utf8FromWide(wide);
}

} // namespace rastrel
