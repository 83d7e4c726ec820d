#include "cli/terminal.h"

#include <cstdio>

#include <io.h>
#include <windows.h>

namespace rastrel {

bool StandardOutputIsTerminal()
{
    // _isatty is true for any character device, NUL among them; only a console has a mode.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

} // namespace rastrel
