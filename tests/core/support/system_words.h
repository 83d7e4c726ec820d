#pragma once
// The system's reasons that tests expect in "Cannot open file" messages, as each platform's
// programs word them (without the error box's full stop). Windows's are checked in English.

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testwords {

#ifdef _WIN32
// Wine words the same errors in its own way.
inline bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
#endif

inline std::string MissingFile()
{
#ifdef _WIN32
    return UnderWine() ? "File not found" : "The system cannot find the file specified";
#else
    return "No such file or directory";
#endif
}

// No such folder on the way to the file.
inline std::string MissingFolder()
{
#ifdef _WIN32
    return UnderWine() ? "Path not found" : "The system cannot find the path specified";
#else
    return "No such file or directory";
#endif
}

inline std::string Folder()
{
#ifdef _WIN32
    return UnderWine() ? "Access denied" : "Access is denied";
#else
    return "Is a directory";
#endif
}

} // namespace testwords
