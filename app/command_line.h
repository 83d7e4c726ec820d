#pragma once

// `rastrel --help` and `rastrel --version`, as a program started from a terminal answers them:
// printed on standard output without a window or a display. True when one of them was asked
// for and printed; the program then ends with exit code 0.
bool PrintedHelpOrVersion(int argc, char** argv);
