#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/frame/frame_result.h"

namespace rastrel {

// The byte values of the first brace initializer in C text, or the message (without its full
// stop) saying why there are none.
struct ArrayBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// Reads the items of the first `{ ... }` in `text`: bytes written in hexadecimal (0x3F), binary
// (0b00111111), decimal or, as C reads a leading zero, octal, with C's integer suffixes allowed,
// separated by commas (a trailing comma is fine). Comments, string literals and anything
// outside the braces are ignored.
ArrayBytes ReadArrayBytes(const std::string& text);

// The frame of width x height whose bank bytes, bank by bank and column by column with the top
// pixel in bit 0, are `bytes`; refused unless there are exactly width x banks of them.
FrameConversion FrameFromBankBytes(const std::vector<std::uint8_t>& bytes, int width, int height);

} // namespace rastrel
