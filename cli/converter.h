#pragma once

namespace rastrel {

// Before anything is written: SIGINT, SIGTERM and SIGHUP remove the file being written and end
// the program as the signal would have; a write past the file-size limit fails with its error.
void EndCleanlyOnSignals();

// One run of the converter on main's arguments: the options parsed, the help, the version or a
// usage error printed, or the request carried out. Returns the exit code.
int RunConverter(int argc, char** argv);

} // namespace rastrel
