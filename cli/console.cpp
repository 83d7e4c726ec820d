#include "cli/console.h"

#include <cstdio>

namespace rastrel {

// A pipe or a file takes the UTF-8 bytes; on Windows, standard error's text mode ends the
// line with CR LF as Windows text lines end.
void PrintErrorLine(const std::string& text)
{
    if (WriteConsoleLine(text))
        return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace rastrel
