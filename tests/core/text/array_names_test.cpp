#include <gtest/gtest.h>

#include "core/text/array_names.h"

using rastrel::ArrayNameForFile;
using rastrel::IsArrayName;

TEST(IsArrayName, CIdentifiersOnly)
{
    const std::pair<const char*, bool> cases[] = {
        {"lcd_image_mas", true}, {"_", true},      {"A9", true},         {"_9arrow", true}, {"int_", true},
        {"", false},             {"9arrow", false}, {"bell-icon", false}, {"a b", false},    {"logo.png", false},
        {"int", false},          {"static", false}, {"_Bool", false},     {"é", false},      {"a\n", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsArrayName(text), expected) << '"' << text << '"';
}

// Names that C23, C++ or GNU C take as keywords would stop the text compiling as one of them.
TEST(IsArrayName, NoKeywordOfC23CxxOrGnuC)
{
    const char* keywords[] = {
        "asm",      "_BitInt",  "_Decimal32",   "_Decimal64", "_Decimal128", "typeof_unqual", "nullptr",
        "constexpr", "class",   "new",          "delete",     "this",        "template",      "typename",
        "namespace", "using",   "virtual",      "operator",   "and",         "or_eq",         "xor",
        "char8_t",   "co_await", "consteval",   "requires",   "wchar_t",     "export",        "contract_assert",
    };
    for (const char* keyword : keywords) {
        EXPECT_FALSE(IsArrayName(keyword)) << keyword;
        EXPECT_EQ(ArrayNameForFile(std::string(keyword) + ".png"), std::string("_") + keyword);
    }
    // Words with a special meaning only in some places stay names.
    const std::pair<const char*, bool> cases[] = {{"final", true}, {"override", true}, {"import", true},
                                                  {"module", true}, {"asm_", true}, {"Asm", true}};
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
        {"9arrow.bmp", "_9arrow"},
        {"2024-01.png", "_2024_01"},
        {"int.bmp", "_int"},
        {"asm.png", "_asm"},
        {".bmp", "_"},
        {"noextension", "noextension"},
        {"\xD0\xBB\xD0\xBE\xD0\xB3\xD0\xBE.png", "____"}, // four Cyrillic letters: one "_" each
    };
    for (const auto& [path, expected] : cases) {
        const std::string name = ArrayNameForFile(std::filesystem::u8path(path));
        EXPECT_EQ(name, expected) << path;
        EXPECT_TRUE(IsArrayName(name)) << path;
    }
}
