#pragma once

#include <string>

namespace rastrel {

// Who already takes `identifier` where a header of arrays is compiled: "the C library" (every
// standard header of C11, and the words glibc's headers add in the GNU modes), "<stdint.h>"
// (with <inttypes.h>), "<avr/pgmspace.h>" (which the header includes on AVR), "a predefined
// macro" of gcc, clang, avr-gcc or arm-none-eabi-gcc, "the program's entry" for main, or "C++"
// for std. Empty for a name free to take.
std::string TakenBy(const std::string& identifier);

} // namespace rastrel
