// rastrel-cli: turns pictures into the array text that the program's picture page and array
// page would give, or into a preview or a one-bit picture, and reads such arrays back, so that
// pictures can be converted in a firmware build.
#include <cerrno>
#include <csignal>
#include <new>

#include "cli/console.h"
#include "cli/request.h"
#include "cli/run.h"
#include "core/platform/pending_files.h"
#include "core/platform/system_error_text.h"
#include "core/reading/load_messages.h"

namespace {

#ifndef _WIN32
// Removes the file being written, then ends as the signal would have, so that the caller
// sees the usual status (128 + the signal's number).
void EndOnSignal(int sig)
{
    rastrel::RemovePendingFiles();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

} // namespace

int main(int argc, char** argv)
{
#ifndef _WIN32
    // A signal the caller ignores (nohup) stays ignored.
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        if (std::signal(sig, EndOnSignal) == SIG_IGN)
            std::signal(sig, SIG_IGN);
#endif
#ifdef SIGXFSZ
    // A write past the file-size limit then fails with its error, which is reported and the
    // half-written file removed, instead of the signal ending the program on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        const rastrel::RequestParse parse = rastrel::ParseRequest(rastrel::Utf8Arguments(argc, argv));
        if (!parse.request)
            return parse.exitCode;
        return rastrel::RunRequest(*parse.request);
    } catch (const std::bad_alloc&) {
        // An error like any other: a file being written is removed on the way here.
        rastrel::PrintErrorLine(rastrel::WithFullStop(rastrel::ErrnoText(ENOMEM)));
        return rastrel::kExitFailed;
    }
}
