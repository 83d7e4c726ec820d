#pragma once

#include <string>
#include <vector>

#include "core/text/array_text.h"

namespace rastrel {

// The include guard for a header file: its name's letters and digits in upper case, every run
// of other characters one "_" ("logo.h" gives LOGO_H, "my-icons.h" MY_ICONS_H), and
// RASTREL_ before a guard that would start with a digit.
std::string IncludeGuardForFile(const std::string& fileName);

// The include guard of a header written to standard output: RASTREL_, the array's name in
// upper case, _H.
std::string IncludeGuardForArray(const std::string& arrayName);

// What a picture's part of the header defines: the array `name`, and the macros NAME_WIDTH and
// NAME_HEIGHT with the name in upper case.
std::vector<std::string> HeaderIdentifiers(const std::string& name);

// True for a name that the header itself uses (uint8_t, the program-memory macros), which an
// array cannot take.
bool IsHeaderReservedName(const std::string& name);

// A C header of the frames' arrays that firmware compiles as it is, C or C++, with LF line
// ends: `origin` in a comment on the first line, the include guard `guard` (made longer where
// it would meet a picture's identifier), <stdint.h>, a macro that puts the arrays in program
// memory on AVR and is empty elsewhere, then for each frame NAME_WIDTH, NAME_HEIGHT and
// `static const uint8_t name[N]` with the bytes and lines of BuildInitializer.
std::string BuildHeaderText(const std::vector<NamedFrame>& frames, const std::string& guard, const std::string& origin);

} // namespace rastrel
