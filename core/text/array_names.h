#pragma once

#include <filesystem>
#include <string>

namespace rastrel {

// Why `text` cannot name an array, in words that follow the name ("is a keyword of C or C++");
// empty when it can. A name can be an array's when it is a C identifier (ASCII letters, digits
// and underscores, not starting with a digit), not a keyword of C, C++ or GNU C, not starting
// with "_" (C keeps such names at file scope for the compiler and its library), and neither it
// nor the macros a header makes of it (NAME_WIDTH, NAME_HEIGHT, NAME_FRAME_COUNT) taken by the
// C library, <stdint.h>, a compiler's predefined macros, C++ (std) or the program's main.
std::string ArrayNameRefusal(const std::string& text);

// True when ArrayNameRefusal has nothing to say.
bool IsArrayName(const std::string& text);

// The macros that a header defines beside an array, each the array's name in upper case and
// a word: NAME_WIDTH, NAME_HEIGHT, NAME_HORIZONTAL, NAME_MSB_FIRST, NAME_BYTES_PER_ROW, and
// for an animation NAME_FRAME_COUNT. The header writes them and the array reader reads them.
enum class ArrayMacro { Width, Height, Horizontal, MsbFirst, BytesPerRow, FrameCount };
std::string ArrayMacroName(const std::string& arrayName, ArrayMacro macro);

// The names of an XBM picture `name`: the macros name_width and name_height and the array
// name_bits, as the XBM writer writes them and the array reader finds them.
enum class XbmPart { Width, Height, Bits };
std::string XbmName(const std::string& name, XbmPart part);

// The picture name of an XBM array name_bits ("logo" for "logo_bits"); empty for an array
// that is not named so.
std::string XbmPictureName(const std::string& arrayName);

// The array name for a picture file, readable and always satisfying IsArrayName: its name
// without the extension, each run of characters other than ASCII letters and digits one "_"
// (none at either end), Cyrillic letters written in Latin ones ("логотип" gives "logotip") and
// any other non-ASCII character as "u" and its code point ("ü" gives "u00FC"). "picture_" goes
// before a name that would start with a digit, "_picture" after one that is taken (a keyword,
// main, uint8_t, size for SIZE_WIDTH ...), and a name with nothing left is "picture".
std::string ArrayNameForFile(const std::filesystem::path& path);

} // namespace rastrel
