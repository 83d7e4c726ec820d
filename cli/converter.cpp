#include "cli/converter.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>

#include "cli/console.h"
#include "cli/request.h"
#include "cli/run.h"
#include "core/platform/pending_files.h"
#include "core/platform/system_error_text.h"
#include "core/platform/error_text.h"

namespace rastrel {

namespace {

#ifndef _WIN32
// Removes the file being written, then ends as the signal would have, so that the caller
// sees the usual status (128 + the signal's number).
void EndOnSignal(int sig)
{
    RemovePendingFiles();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

} // namespace

void EndCleanlyOnSignals()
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
}

int RunConverter(int argc, char** argv)
{
    try {
        const RequestParse parse = ParseRequest(Utf8Arguments(argc, argv));
        if (!parse.request) {
            std::fwrite(parse.output.data(), 1, parse.output.size(), stdout);
            if (!parse.error.empty())
                PrintErrorLine(parse.error);
            return parse.exitCode;
        }
        return RunRequest(*parse.request);
    } catch (const std::bad_alloc&) {
        // An error like any other: a file being written is removed on the way here.
        PrintErrorLine(WithFullStop(ErrnoText(ENOMEM)));
        return kExitFailed;
    }
}

} // namespace rastrel
