#pragma once

#include <optional>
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
// NAME_HEIGHT with the name in upper case; in a header that states its layout, also
// NAME_HORIZONTAL, NAME_MSB_FIRST and NAME_BYTES_PER_ROW.
std::vector<std::string> HeaderIdentifiers(const std::string& name, bool statesLayout = false);

// True for a name that the header itself uses (uint8_t, the program-memory macros), which an
// array cannot take.
bool IsHeaderReservedName(const std::string& name);

// The frames of an animation that lie one after another among a header's frames: `count`
// frames from `first`, each shown for its delay in milliseconds.
struct HeaderAnimation {
    std::string name;
    std::size_t first = 0;
    std::size_t count = 0;
    std::vector<int> delays;
};

// What an animation adds to the header: NAME_FRAME_COUNT, the table of its frames name_frames
// and the table of their delays name_delays.
std::vector<std::string> AnimationIdentifiers(const std::string& name);

// A C header of the frames' arrays that firmware compiles as it is, C or C++, with LF line
// ends: `origin` in a comment on the first line, the include guard `guard` (made longer where
// it would meet a picture's identifier), <stdint.h>, a macro that puts the arrays in program
// memory on AVR and is empty elsewhere, then for each frame NAME_WIDTH, NAME_HEIGHT and
// `static const uint8_t name[N]` with the bytes and lines of BuildInitializer. After the last
// frame of each animation come its AnimationIdentifiers: the count, the frames' arrays in
// order (`const uint8_t *const`) and the delays (`uint32_t`), in program memory too.
// The bytes are in `layout`, pages when none is given; a header given one states it, for
// firmware to check at compile time, in NAME_HORIZONTAL (1 rows, 0 pages), NAME_MSB_FIRST
// (1 when the first pixel lies in bit 7) and NAME_BYTES_PER_ROW (the bytes of one row of the
// array: a pixel row's, or a bank's).
std::string BuildHeaderText(const std::vector<NamedFrame>& frames, const std::string& guard, const std::string& origin,
                            const std::vector<HeaderAnimation>& animations = {},
                            const std::optional<ByteLayout>& layout = std::nullopt);

} // namespace rastrel
