/*
 * Asks isatty about the descriptor behind stdout, so output redirected to a file or pipe gives
 * false.
 */
#include "cli/terminal.h"

#include <cstdio>

#include <unistd.h>

namespace rastrel {

bool StandardOutputIsTerminal()
{
    return isatty(fileno(stdout)) != 0;
}

} // namespace rastrel
