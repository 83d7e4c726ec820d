// rastrel-cli: turns pictures into the array text that the program's picture page and array
// page would give, or into a preview or a one-bit picture, and reads such arrays back, so that
// pictures can be converted in a firmware build. The converter itself is the library beside
// this file, which the tests call in-process.
#include "cli/converter.h"

int main(int argc, char** argv)
{
    rastrel::EndCleanlyOnSignals();
    return rastrel::RunConverter(argc, argv);
}
