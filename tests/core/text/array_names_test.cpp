#include <gtest/gtest.h>

#include <tuple>

#include "core/frame/frame.h"
#include "core/text/array_names.h"
#include "core/text/array_parser.h"
#include "core/text/header_text.h"
#include "core/writing/xbm_writer.h"
#include "tests/core/support/error_of.h"

using rastrel::ArrayNameForFile;
using rastrel::IsArrayName;

TEST(IsArrayName, CIdentifiersOnly)
{
    const std::pair<const char*, bool> cases[] = {
        {"lcd_image_mas", true}, {"_", false},        {"A9", true},      {"_9arrow", false},
        {"int_", true},          {"", false},         {"9arrow", false}, {"bell-icon", false},
        {"a b", false},          {"logo.png", false}, {"int", false},    {"static", false},
        {"_Bool", false},        {"é", false},        {"a\n", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsArrayName(text), expected) << '"' << text << '"';
}

// Names that C23, C++ or GNU C take as keywords would stop the text compiling as one of them.
TEST(IsArrayName, NoKeywordOfC23CxxOrGnuC)
{
    const char* keywords[] = {
        "asm",       "_BitInt",  "_Decimal32", "_Decimal64", "_Decimal128", "typeof_unqual", "nullptr",
        "constexpr", "class",    "new",        "delete",     "this",        "template",      "typename",
        "namespace", "using",    "virtual",    "operator",   "and",         "or_eq",         "xor",
        "char8_t",   "co_await", "consteval",  "requires",   "wchar_t",     "export",        "contract_assert",
    };
    for (const char* keyword : keywords) {
        EXPECT_FALSE(IsArrayName(keyword)) << keyword;
        // A leading "_" is dropped from a file's name, which leaves no keyword (_BitInt gives BitInt).
        const std::string renamed = keyword[0] == '_' ? std::string(keyword + 1) : std::string(keyword) + "_picture";
        EXPECT_EQ(ArrayNameForFile(std::string(keyword) + ".png"), renamed);
    }
    // Words with a special meaning only in some places stay names.
    const std::pair<const char*, bool> cases[] = {{"final", true},  {"override", true}, {"import", true},
                                                  {"module", true}, {"asm_", true},     {"Asm", true}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsArrayName(text), expected) << '"' << text << '"';
}

TEST(ArrayNameForFile, NameWithoutExtensionMadeIntoAnIdentifier)
{
    const std::pair<const char*, const char*> cases[] = {
        {"logo.png", "logo"},
        {"icons/bell-icon.bmp", "bell_icon"},
        {"/abs/dir.with.dots/Logo_2.BMP", "Logo_2"},
        {"my logo.v2.gif", "my_logo_v2"},
        {"my  logo--2.gif", "my_logo_2"},
        {"9arrow.bmp", "picture_9arrow"},
        {"2024-01.png", "picture_2024_01"},
        {"int.bmp", "int_picture"},
        {"asm.png", "asm_picture"},
        {".bmp", "picture"},
        {"-_-.png", "picture"},
        {"noextension", "noextension"},
        // Names that begin with "_" are the compiler's and its library's.
        {"_1.png", "picture_1"},
        {"_int.png", "int_picture"},
        {"__logo__.png", "logo"},
        // Other scripts stay readable: Cyrillic in Latin letters, the rest by code point.
        {"\xD0\xBB\xD0\xBE\xD0\xB3\xD0\xBE\xD1\x82\xD0\xB8\xD0\xBF.png", "logotip"}, // логотип
        {"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0 2.png", "Yolka_2"},                       // Ёлка 2
        {"\xD1\x89\xD0\xB8\xD1\x82.bmp", "shchit"},                                  // щит
        {"\xE6\x97\xA5\xE6\x9C\xAC.png", "u65E5_u672C"},                             // 日本
        {"caf\xC3\xA9.png", "caf_u00E9"},                                            // café
    };
    for (const auto& [path, expected] : cases) {
        const std::string name = ArrayNameForFile(std::filesystem::u8path(path));
        EXPECT_EQ(name, expected) << path;
        EXPECT_TRUE(IsArrayName(name)) << path;
    }
}

// Names that a header cannot declare where the C library, <stdint.h>, a compiler or C++ already
// took them, or the macros made of them (SIZE_WIDTH is <stdint.h>'s): refused as array names,
// and a file of that name gives a readable name of its own.
TEST(ArrayNames, TakenNamesAreRefusedAndRenamed)
{
    const std::pair<const char*, const char*> cases[] = {
        {"main", "main_picture"},
        {"std", "std_picture"},
        {"linux", "linux_picture"},
        {"unix", "unix_picture"},
        {"AVR", "AVR_picture"},
        {"size", "size_picture"},
        {"int8", "int8_picture"},
        {"uint8", "uint8_picture"},
        {"wchar", "wchar_picture"},
        {"intptr", "intptr_picture"},
        {"ptrdiff", "ptrdiff_picture"},
        {"wint", "wint_picture"},
        {"intmax", "intmax_picture"},
        {"sig_atomic", "sig_atomic_picture"},
        {"int_fast16", "int_fast16_picture"},
        {"uint_least64", "uint_least64_picture"},
        {"uint32_t", "uint32_t_picture"},
        {"int8_t", "int8_t_picture"},
        {"intptr_t", "intptr_t_picture"},
        {"INT8_MAX", "INT8_MAX_picture"},
        {"SIZE_MAX", "SIZE_MAX_picture"},
        {"PRIu8", "PRIu8_picture"},
        {"uint8_t", "uint8_t_picture"},
        {"PROGMEM", "PROGMEM_picture"},
        {"RASTREL_PROGMEM", "RASTREL_PROGMEM_picture"},
        {"strlen_P", "strlen_P_picture"},
        {"printf", "printf_picture"},
        {"time", "time_picture"},
        {"sinf", "sinf_picture"},
        {"NULL", "NULL_picture"},
        {"index", "index_picture"},
        {"__FILE__", "FILE_picture"},
    };
    for (const auto& [name, renamed] : cases) {
        EXPECT_FALSE(IsArrayName(name)) << name;
        EXPECT_FALSE(rastrel::ArrayNameRefusal(name).empty()) << name;
        EXPECT_EQ(ArrayNameForFile(std::string(name) + ".png"), renamed) << name;
    }
    // A taken macro made of the name: CHAR_WIDTH is <limits.h>'s.
    EXPECT_EQ(rastrel::ArrayNameRefusal("Char"), "would make the macro CHAR_WIDTH, which the C library takes");
    EXPECT_EQ(rastrel::ArrayNameRefusal("size"), "would make the macro SIZE_WIDTH, which <stdint.h> takes");
    EXPECT_EQ(rastrel::ArrayNameRefusal("main"), "is taken by the program's entry");
    // Near misses stay free.
    for (const char* free : {"mains", "size2", "sizes", "linux_logo", "int8x", "logo_P", "Main", "stdlogo"})
        EXPECT_TRUE(IsArrayName(free)) << free;
}

// Each macro a header makes of an array is the name in upper case and its word; letters
// beyond ASCII (which no array name has, but the rule must not break) stay as they are.
TEST(ArrayMacroName, TheNameInUpperCaseAndTheMacrosWord)
{
    using rastrel::ArrayMacro;
    const std::tuple<const char*, ArrayMacro, const char*> cases[] = {
        {"logo", ArrayMacro::Width, "LOGO_WIDTH"},
        {"bell_Icon2", ArrayMacro::Height, "BELL_ICON2_HEIGHT"},
        {"az", ArrayMacro::Horizontal, "AZ_HORIZONTAL"},
        {"AZ09_", ArrayMacro::MsbFirst, "AZ09__MSB_FIRST"},
        {"spin`{@[", ArrayMacro::BytesPerRow, "SPIN`{@[_BYTES_PER_ROW"},
        {"walk", ArrayMacro::FrameCount, "WALK_FRAME_COUNT"},
        {"\xC3\xBC", ArrayMacro::Width, "\xC3\xBC_WIDTH"},
    };
    for (const auto& [name, macro, expected] : cases)
        EXPECT_EQ(rastrel::ArrayMacroName(name, macro), expected) << name;
}

// An XBM's names: written from the picture's name, and the picture's name found again from
// the array's, which must end in _bits after something.
TEST(XbmName, WrittenAndFoundAgain)
{
    using rastrel::XbmPart;
    EXPECT_EQ(rastrel::XbmName("Icon", XbmPart::Width), "Icon_width");
    EXPECT_EQ(rastrel::XbmName("Icon", XbmPart::Height), "Icon_height");
    EXPECT_EQ(rastrel::XbmName("Icon", XbmPart::Bits), "Icon_bits");
    const std::pair<const char*, const char*> cases[] = {
        {"logo_bits", "logo"}, {"a_bits_bits", "a_bits"}, {"x_bits", "x"}, {"_bits", ""}, {"bits", ""},
        {"logo_bits2", ""},    {"logo_Bits", ""},         {"logo", ""},    {"", ""},      {"logobits", ""},
    };
    for (const auto& [array, picture] : cases)
        EXPECT_EQ(rastrel::XbmPictureName(array), picture) << array;
    for (const char* picture : {"icon", "a_bits", "Logo2"})
        EXPECT_EQ(rastrel::XbmPictureName(rastrel::XbmName(picture, XbmPart::Bits)), picture);
}

// The header and the XBM writer name their macros as the array reader looks them up, so a
// text written by one is read back at its size and layout.
TEST(ArrayMacroName, WhatTheWritersDefineTheReaderFinds)
{
    rastrel::Frame frame(11, 9);
    frame.WritePixel(3, 4, 1);
    const rastrel::ByteLayout rows{rastrel::ByteDirection::Horizontal, rastrel::BitOrder::MsbFirst};
    const rastrel::ByteLayout banks{rastrel::ByteDirection::Vertical, rastrel::BitOrder::LsbFirst};
    for (const rastrel::ByteLayout& layout : {rows, banks}) {
        const std::string header = rastrel::BuildHeaderText({{frame, "walk_Cycle2"}}, "H", "t", {}, layout);
        const auto read = rastrel::ReadArrayBytes(header, "walk_Cycle2");
        ASSERT_TRUE(read) << ErrorOf(read);
        EXPECT_EQ(read->width, 11);
        EXPECT_EQ(read->height, 9);
        ASSERT_TRUE(read->layout.has_value());
        EXPECT_EQ(read->layout->direction, layout.direction);
        EXPECT_EQ(read->layout->bitOrder, layout.bitOrder);
    }
    const auto xbm = rastrel::ReadArrayBytes(rastrel::EncodeXbm(frame, "Icon"));
    ASSERT_TRUE(xbm) << ErrorOf(xbm);
    EXPECT_EQ(xbm->name, "Icon_bits");
    EXPECT_EQ(xbm->width, 11);
    EXPECT_EQ(xbm->height, 9);
    ASSERT_TRUE(xbm->layout.has_value());
    EXPECT_EQ(xbm->layout->direction, rastrel::ByteDirection::Horizontal);
    EXPECT_EQ(xbm->layout->bitOrder, rastrel::BitOrder::LsbFirst);
}
