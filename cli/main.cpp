// rastrel-cli: turns pictures into the array text that the program's picture page and array
// page would give, or into a preview or a one-bit picture, and reads such arrays back, so that
// pictures can be converted in a firmware build.
#include "cli/console.h"
#include "cli/request.h"
#include "cli/run.h"

int main(int argc, char** argv)
{
    const rastrel::RequestParse parse = rastrel::ParseRequest(rastrel::Utf8Arguments(argc, argv));
    if (!parse.request)
        return parse.exitCode;
    return rastrel::RunRequest(*parse.request);
}
