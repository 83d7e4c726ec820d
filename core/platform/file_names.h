#pragma once

#include <filesystem>
#include <string>

namespace rastrel {

// The text after the last dot of a file's name ("bmp" for ".bmp" and "a.tar.bmp"), empty
// when the name has no dot: the extension as the loaders compare it.
std::string ExtensionOf(const std::filesystem::path& path);

// The file's name without that extension and its dot ("logo" for "logo.bmp", "a.tar" for
// "a.tar.bmp", empty for ".bmp"), the name as it is without a dot.
std::string StemOf(const std::filesystem::path& path);

// True when `a` equals the lower-case ASCII text `lower` without regard to case.
bool EqualsIgnoringCase(const std::string& a, const char* lower);

// ASCII letters and digits: what a file name keeps as it is in the names made of it (an array
// name, a header's include guard).
bool IsAsciiLetterOrDigit(char c);

// A character of a C name: an ASCII letter, a digit or "_".
bool IsNameCharacter(char c);

// ASCII letters in upper case, every other byte as it is, so that UTF-8 text keeps its other
// characters whole.
char UpperAscii(char c);
std::string UpperAscii(std::string text);

// A path as UTF-8 text, for messages, on every platform.
std::string PathText(const std::filesystem::path& path);

// The absolute form of a path for messages, without "." and ".." steps; the path itself when
// it has none.
std::string FullPathText(const std::filesystem::path& path);

} // namespace rastrel
