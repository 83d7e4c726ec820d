// rastrel-cli: turns pictures into the array text that the program's picture page and array
// page would give, or into a preview or a one-bit picture, and reads such arrays back, so that
// pictures can be converted in a firmware build.
#include <csignal>

#include "cli/console.h"
#include "cli/request.h"
#include "cli/run.h"

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A write past the file-size limit then fails with its error, which is reported and the
    // half-written file removed, instead of the signal ending the program on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const rastrel::RequestParse parse = rastrel::ParseRequest(rastrel::Utf8Arguments(argc, argv));
    if (!parse.request)
        return parse.exitCode;
    return rastrel::RunRequest(*parse.request);
}
