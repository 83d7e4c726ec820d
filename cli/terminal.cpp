#include "cli/terminal.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace rastrel {

bool StandardOutputIsTerminal()
{
#ifdef _WIN32
    // _isatty is true for any character device, NUL among them; only a console has a mode.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

} // namespace rastrel
