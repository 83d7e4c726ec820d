#pragma once

// Windows speaks UTF-16 in its wide ("W") functions; the program keeps its text in UTF-8.
#ifdef _WIN32

#include <string>
#include <string_view>

namespace rastrel {

std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

} // namespace rastrel

#endif
