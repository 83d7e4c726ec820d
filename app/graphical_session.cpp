#include "app/graphical_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__unix__) && !defined(__APPLE__)
namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace
#endif

bool HasGraphicalSession(int argc, char** argv)
{
#if defined(__unix__) && !defined(__APPLE__)
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
#else
    (void)argc;
    (void)argv;
    return true;
#endif
}

void ReportNoGraphicalSession()
{
    // Instead of the toolkit's abort with several lines about platform plugins.
    std::fputs("rastrel: the window needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "without one, convert pictures with the converter: rastrel-cli --help\n",
               stderr);
}
