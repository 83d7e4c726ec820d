/*
 * Scans the arguments in order for a help or version option and prints fixed text for the first
 * one found. The result tells the caller whether to stop before any window work begins.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: rastrel [PICTURE]\n"
    "Draws monochrome pictures for graphic LCDs, pixel by pixel or from a Windows bitmap, and\n"
    "gives them as C arrays of vertical bytes: eight stacked pixels a byte, the top pixel in bit 0,\n"
    "bank by bank (a bank is eight rows), column by column.\n"
    "\n"
    "  PICTURE      a Windows bitmap (.bmp) to open on the picture page at start\n"
    "\n"
    "Options:\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "The window needs a graphical session (X or Wayland). Without one, the converter turns\n"
    "pictures into arrays from the command line: rastrel-cli --help\n";

} // namespace

bool PrintedHelpOrVersion(int argc, char** argv)
{
    // Starts at 1, past the program's own name. With `--version --help` only the version is
    // printed, since the first match returns.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("rastrel " RASTREL_VERSION "\n", stdout);
            return true;
        }
    }
    // A picture name or an unknown option ends up here, unreported.
    return false;
}
