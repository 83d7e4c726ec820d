#pragma once

#include <string>
#include <vector>

namespace rastrel {

// The program's arguments after its name, as UTF-8 whatever the platform passed.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output takes bytes as they are: no line-ending translation anywhere.
void UseBinaryStandardOutput();

// Standard input gives bytes as they are: a Ctrl+Z byte does not end it early on Windows.
void UseBinaryStandardInput();

// Writes one line of UTF-8 text and a line break to standard error, readable in a console
// and as UTF-8 in a pipe.
void PrintErrorLine(const std::string& text);

// The same line written to a Windows console as UTF-16, which it shows whatever its code page;
// false when standard error is no console (a pipe, a file) and on other systems, where it is
// left to PrintErrorLine.
bool WriteConsoleLine(const std::string& text);

} // namespace rastrel
