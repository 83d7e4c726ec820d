#include "cli/console.h"

namespace rastrel {

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseBinaryStandardOutput() {}

void UseBinaryStandardInput() {}

// A terminal here takes the UTF-8 bytes as they are.
bool WriteConsoleLine(const std::string&)
{
    return false;
}

} // namespace rastrel
