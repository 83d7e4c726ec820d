#pragma once

#include "cli/request.h"

namespace rastrel {

// Carries out a parsed request: reads the pictures (or the array text), builds what the format
// asks for and writes it, or compares it with --check. Returns the exit code; every failure
// has printed its one line on standard error.
int RunRequest(const Request& request);

} // namespace rastrel
