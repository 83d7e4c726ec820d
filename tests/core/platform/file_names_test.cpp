#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "core/platform/file_names.h"

// The stem is what ExtensionOf leaves: the two and the dot between make the name again.
TEST(StemOf, IsTheNameBeforeTheLastDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {".bmp", ""},       {"/some/folder/.BMP", ""},   {"a.tar.bmp", "a.tar"},
        {"noext", "noext"}, {"dotted.dir/file", "file"}, {"trailing.", "trailing"},
        {"..bmp", "."},     {"photo.JPG", "photo"},      {"логотип.bmp", "логотип"},
    };
    for (const auto& [name, stem] : cases) {
        // Names in UTF-8, as the converter takes its arguments on every system.
        const std::filesystem::path path = std::filesystem::u8path(name);
        EXPECT_EQ(rastrel::StemOf(path), stem) << name;
        const std::string whole = rastrel::PathText(path.filename());
        if (whole.find('.') != std::string::npos) {
            EXPECT_EQ(rastrel::StemOf(path) + "." + rastrel::ExtensionOf(path), whole) << name;
        }
    }
}

// The characters at either side of each range are where a wrong bound would show.
TEST(NameCharacters, AsciiLettersDigitsAndTheUnderscore)
{
    const std::tuple<char, bool, bool> cases[] = {
        // character, letter or digit, name character
        {'a', true, true},   {'z', true, true},    {'A', true, true},      {'Z', true, true},      {'0', true, true},
        {'9', true, true},   {'_', false, true},   {'`', false, false},    {'{', false, false},    {'@', false, false},
        {'[', false, false}, {'/', false, false},  {':', false, false},    {'-', false, false},    {' ', false, false},
        {'.', false, false}, {'\0', false, false}, {'\xC3', false, false}, {'\xBC', false, false},
    };
    for (const auto& [c, letterOrDigit, nameCharacter] : cases) {
        EXPECT_EQ(rastrel::IsAsciiLetterOrDigit(c), letterOrDigit) << int(c);
        EXPECT_EQ(rastrel::IsNameCharacter(c), nameCharacter) << int(c);
    }
}

TEST(UpperAscii, OnlyAsciiLettersChange)
{
    // In the last, ü and а stay whole and x becomes X.
    const std::pair<const char*, const char*> cases[] = {
        {"logo", "LOGO"},
        {"Bell_icon2", "BELL_ICON2"},
        {"az`{@[AZ", "AZ`{@[AZ"},
        {"", ""},
        {"\xC3\xBC\xD0\xB0x", "\xC3\xBC\xD0\xB0X"},
    };
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(rastrel::UpperAscii(text), upper) << text;
    EXPECT_EQ(rastrel::UpperAscii('q'), 'Q');
    EXPECT_EQ(rastrel::UpperAscii('\xE0'), '\xE0');
}
