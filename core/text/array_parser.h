#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/frame/byte_layout.h"
#include "core/frame/frame.h"
#include "core/platform/result.h"

namespace rastrel {

// The byte values of one array's brace initializer in C text.
struct ArrayBytes {
    std::vector<std::uint8_t> bytes;
    // The array's name ("" for a bare `{ ... }`), and its size where the text defines
    // NAME_WIDTH and NAME_HEIGHT (the name in upper case) as numbers, as our own headers do;
    // 0 where it does not.
    std::string name;
    int width = 0;
    int height = 0;
    // The layout the text states: our headers' NAME_HORIZONTAL and NAME_MSB_FIRST, or an X
    // bitmap's (an array NAME_bits beside NAME_width and NAME_height: rows, bit 0 first);
    // none where it states none.
    std::optional<ByteLayout> layout;
};

// Reads the items of an array's `{ ... }` in `text`: the first array's, or with a `name` the
// array of that name (the message lists the names there are when none has it). An array is a
// brace initializer after "=" (or a bare one); function bodies and other braces are passed by,
// as are comments, string literals and preprocessor lines. Items are bytes written in
// hexadecimal (0x3F), binary (0b00111111), decimal or, as C reads a leading zero, octal, with
// C's integer suffixes allowed and casts such as (uint8_t) before them, separated by commas
// (a trailing comma is fine).
Result<ArrayBytes> ReadArrayBytes(const std::string& text, const std::string& name = {});

// The frame of width x height whose bank bytes, bank by bank and column by column with the top
// pixel in bit 0, are `bytes`; refused unless the sides lie in 1..1024 and there are exactly
// width x banks bytes. A partial last bank's rows below the frame are dropped.
Result<Frame> FrameFromBankBytes(const std::vector<std::uint8_t>& bytes, int width, int height);

} // namespace rastrel
