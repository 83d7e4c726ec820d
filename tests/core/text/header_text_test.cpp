/*
 * Pins down, character for character, the C header that BuildHeaderText makes from named frames:
 * the origin comment, the include guard, the AVR program-memory macro, then size macros and a byte
 * array for each picture. Small frames are drawn pixel by pixel so that their bytes can be worked
 * out by hand, while larger patterns are held against BuildArrayText. Further tests add an
 * animation's tables or a stated byte layout, and call the guard and identifier helpers directly,
 * because a guard must differ from the names the header itself declares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/header_text.h"
#include "core/text/line_ends.h"
#include "test_frames.h"

using rastrel::BuildHeaderText;
using rastrel::Frame;

namespace {

// The frame of the first worked example: 4 x 8, bytes 01 FF 80 12.
Frame Example1()
{
    // A byte holds eight rows of one column, the top row in bit 0. Column 0 has only row 0 set,
    // giving 01; column 2 only row 7, giving 80; column 3 rows 1 and 4, giving 02 + 10 = 12 in
    // hex.
    Frame frame(4, 8);
    frame.WritePixel(0, 0, 1);
    for (int y = 0; y < 8; ++y)
        frame.WritePixel(1, y, 1);
    frame.WritePixel(2, 7, 1);
    frame.WritePixel(3, 1, 1);
    frame.WritePixel(3, 4, 1);
    return frame;
}

} // namespace

TEST(BuildHeaderText, AWholeHeaderOfTwoPictures)
{
    // Nine rows need two banks of eight, so 13 columns make 26 bytes. The one set pixel lies in
    // row 8, the first row of the second bank, and in the last column, so only the final byte is
    // nonzero, with bit 0 set.
    Frame second(13, 9);
    second.WritePixel(12, 8, 1);
    const std::string text = BuildHeaderText({{Example1(), "logo"}, {second, "bell_icon"}}, "PICTURES_H",
                                             "Made by rastrel-cli from logo.bmp, bell-icon.png with --size 4x8");
    // A line takes at most 12 values and a new bank starts a new line, so each 13-byte bank is
    // split 12 + 1.
    EXPECT_EQ(text, "/* Made by rastrel-cli from logo.bmp, bell-icon.png with --size 4x8 */\n"
                    "#ifndef PICTURES_H\n"
                    "#define PICTURES_H\n"
                    "\n"
                    "#include <stdint.h>\n"
                    "\n"
                    "/* On AVR the arrays lie in program memory: read them with pgm_read_byte(&name[i]). */\n"
                    "#ifndef RASTREL_PROGMEM\n"
                    "#ifdef __AVR__\n"
                    "#include <avr/pgmspace.h>\n"
                    "#define RASTREL_PROGMEM PROGMEM\n"
                    "#else\n"
                    "#define RASTREL_PROGMEM\n"
                    "#endif\n"
                    "#endif\n"
                    "\n"
                    "#define LOGO_WIDTH 4\n"
                    "#define LOGO_HEIGHT 8\n"
                    "static const uint8_t logo[4] RASTREL_PROGMEM =\n"
                    "{ 0x01, 0xFF, 0x80, 0x12};\n"
                    "\n"
                    "#define BELL_ICON_WIDTH 13\n"
                    "#define BELL_ICON_HEIGHT 9\n"
                    "static const uint8_t bell_icon[26] RASTREL_PROGMEM =\n"
                    "{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,\n"
                    "  0x00,\n"
                    "  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,\n"
                    "  0x01};\n"
                    "\n"
                    "#endif\n");
}

// The bytes and their lines are the array text's, with LF instead of CR LF, for any size.
TEST(BuildHeaderText, SameBytesAndLinesAsTheArrayText)
{
    // Heights 37 and 12 leave the last bank partly filled, the wide frames wrap over several
    // lines, and 1 x 1 gives a single byte.
    const std::pair<int, int> sizes[] = {{84, 48}, {128, 64}, {102, 37}, {30, 12}, {1, 1}};
    for (const auto& [width, height] : sizes) {
        Frame frame(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                frame.WritePixel(x, y, (x * 3 + y * y) % 7 < 3 ? 1 : 0);
        const std::string header = BuildHeaderText({{frame, "pic"}}, "PIC_H", "test");
        const std::string text = rastrel::WithLfLineEnds(rastrel::BuildArrayText(frame, "pic"));
        // What stands before the opening brace is cut off and the header's own declaration put in
        // its place, so the match covers the values and their line breaks.
        const std::string initializer = text.substr(text.find('{'));
        const std::string declaration = "static const uint8_t pic[" + std::to_string(rastrel::ArrayLength(frame)) +
                                        "] RASTREL_PROGMEM =\n" + initializer + "\n";
        EXPECT_NE(header.find(declaration), std::string::npos) << width << "x" << height;
        EXPECT_NE(header.find("#define PIC_WIDTH " + std::to_string(width) + "\n#define PIC_HEIGHT " +
                              std::to_string(height) + "\n"),
                  std::string::npos);
        EXPECT_EQ(header.find('\r'), std::string::npos);
    }
}

TEST(BuildHeaderText, TheOriginCannotEndItsCommentOrLine)
{
    const std::string text = BuildHeaderText({{Example1(), "a"}}, "A_H", "from x*/y.bmp\nint z;\r\x7F");
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "/* from x* /y.bmp?int z;?? */\n");
}

// A guard that a picture's array or macros also use would be replaced by its #define.
TEST(BuildHeaderText, TheGuardStepsAsideFromThePicturesIdentifiers)
{
    // The guard has to move twice: LOGO_WIDTH is the first picture's width macro, and with _H
    // added it equals the second array's name, so another _H follows.
    const std::string text = BuildHeaderText({{Example1(), "logo"}, {Example1(), "LOGO_WIDTH_H"}}, "LOGO_WIDTH", "t");
    EXPECT_NE(text.find("#ifndef LOGO_WIDTH_H_H\n#define LOGO_WIDTH_H_H\n"), std::string::npos) << text;
}

TEST(IncludeGuard, FromTheFileNameOrTheFirstArray)
{
    // Only the part after the last slash or backslash counts. Letters go to upper case, a run of
    // other characters becomes one underscore, and leading underscores are dropped. A name that
    // would start with a digit gets the RASTREL_ prefix, and one with nothing left becomes
    // RASTREL_H.
    const std::pair<const char*, const char*> files[] = {
        {"logo.h", "LOGO_H"},
        {"pictures/bell-icon.h", "BELL_ICON_H"},
        {"C:\\fw\\Splash Screen.hpp", "SPLASH_SCREEN_HPP"},
        {"9arrow.h", "RASTREL_9ARROW_H"},
        {"_x__y.h", "X_Y_H"},
        {"\xD0\xBB\xD0\xBE\xD0\xB3\xD0\xBE.h", "H"},
        {"...", "RASTREL_H"},
    };
    for (const auto& [file, guard] : files)
        EXPECT_EQ(rastrel::IncludeGuardForFile(file), guard) << file;
    // A guard made from an array name has the prefix in each case, and a leading underscore of the
    // name does not double the one in the prefix.
    EXPECT_EQ(rastrel::IncludeGuardForArray("lcd_image_mas"), "RASTREL_LCD_IMAGE_MAS_H");
    EXPECT_EQ(rastrel::IncludeGuardForArray("_9arrow"), "RASTREL_9ARROW_H");
}

TEST(HeaderIdentifiers, TheArrayAndItsSizesInUpperCase)
{
    // The array keeps its spelling; only the macros made from it are put in upper case.
    EXPECT_EQ(rastrel::HeaderIdentifiers("bell_Icon2"),
              (std::vector<std::string>{"bell_Icon2", "BELL_ICON2_WIDTH", "BELL_ICON2_HEIGHT"}));
    // An array with one of these names would clash with the type from stdint.h, the header's own
    // macro or the one from avr/pgmspace.h.
    for (const char* name : {"uint8_t", "RASTREL_PROGMEM", "PROGMEM"})
        EXPECT_TRUE(rastrel::IsHeaderReservedName(name)) << name;
    EXPECT_FALSE(rastrel::IsHeaderReservedName("logo"));
}

// An animation's frames are arrays like any other; after its last frame come its frame count,
// the table of its frames in order and the table of their delays.
TEST(BuildHeaderText, AnAnimationGetsItsCountAndTables)
{
    Frame blank(4, 8);
    // The animation refers to its frames by position in this list: it starts at index 1, after the
    // logo, and runs for 10 entries. A blank spin_0 beside a drawn spin_1 shows up a mix-up of
    // frames.
    std::vector<rastrel::NamedFrame> frames = {{Example1(), "logo"}, {blank, "spin_0"}, {Example1(), "spin_1"}};
    for (int i = 2; i < 10; ++i)
        frames.push_back({blank, "spin_" + std::to_string(i)});
    // The last delay does not fit in 16 bits, whose largest value is 65535, so the delay table
    // needs uint32_t. The zero delay must come through unchanged.
    rastrel::HeaderAnimation spin{"spin", 1, 10, {100, 70, 0, 10, 10, 10, 10, 10, 10, 655350}};
    const std::string text = BuildHeaderText(frames, "SPIN_FRAME_COUNT", "t", {spin});
    // Both tables put eight entries on a line, so ten entries wrap after the eighth and leave two.
    const std::string tables =
        "static const uint8_t spin_9[4] RASTREL_PROGMEM =\n"
        "{ 0x00, 0x00, 0x00, 0x00};\n"
        "\n"
        "/* The frames of spin in order and how long each shows in milliseconds; on AVR read them\n"
        "   with pgm_read_ptr(&table[i]) and pgm_read_dword(&table[i]). */\n"
        "#define SPIN_FRAME_COUNT 10\n"
        "static const uint8_t *const spin_frames[SPIN_FRAME_COUNT] RASTREL_PROGMEM =\n"
        "{ spin_0, spin_1, spin_2, spin_3, spin_4, spin_5, spin_6, spin_7,\n"
        "  spin_8, spin_9};\n"
        "static const uint32_t spin_delays[SPIN_FRAME_COUNT] RASTREL_PROGMEM =\n"
        "{ 100, 70, 0, 10, 10, 10, 10, 10,\n"
        "  10, 655350};\n"
        "\n"
        "#endif\n";
    // The sizes are unsigned: if the text were shorter than the expected tail, the subtraction
    // below would wrap round and substr would throw.
    ASSERT_GE(text.size(), tables.size());
    EXPECT_EQ(text.substr(text.size() - tables.size()), tables) << text;
    EXPECT_NE(text.find("#define SPIN_1_WIDTH 4\n#define SPIN_1_HEIGHT 8\n"
                        "static const uint8_t spin_1[4] RASTREL_PROGMEM =\n{ 0x01, 0xFF, 0x80, 0x12};\n"),
              std::string::npos);
    // The guard steps aside from the animation's identifiers as from a picture's.
    EXPECT_NE(text.find("#ifndef SPIN_FRAME_COUNT_H\n"), std::string::npos) << text;
    // The tables come after the animation's own last frame, before a picture after it.
    frames.push_back({Example1(), "after"});
    const std::string more = BuildHeaderText(frames, "G", "t", {spin});
    // The bracket in the searched names picks the declarations rather than other mentions. If the
    // delay table were absent, find would return npos, the largest value, and this check would
    // fail.
    EXPECT_LT(more.find("spin_delays["), more.find("#define AFTER_WIDTH"));
    EXPECT_GT(more.find("spin_frames["), more.find("spin_9["));
    EXPECT_EQ(rastrel::AnimationIdentifiers("spin"),
              (std::vector<std::string>{"SPIN_FRAME_COUNT", "spin_frames", "spin_delays"}));
}

// A header given a layout says so once in words and for each picture in macros that firmware
// can test, and lists the bytes in that layout.
TEST(BuildHeaderText, AGivenLayoutIsStatedInMacros)
{
    // Twenty pixels take three bytes a row. Pixel (0, 0) is bit 7 of byte 0, giving 0x80. Pixel
    // (19, 1) falls in byte 3 + 19 / 8 = 5, at bit 7 - 19 % 8 = 4, giving 0x10.
    Frame wide(20, 2);
    wide.WritePixel(0, 0, 1);
    wide.WritePixel(19, 1, 1);
    const std::string text =
        BuildHeaderText({{wide, "bar"}}, "BAR_H", "origin", {},
                        rastrel::ByteLayout{rastrel::ByteDirection::Horizontal, rastrel::BitOrder::MsbFirst});
    // The two #endif lines close the program-memory block and are 14 characters long with their
    // line ends, so the tail starts just after them.
    const std::string tail = text.substr(text.find("#endif\n#endif\n") + 14);
    EXPECT_EQ(tail, "\n"
                    "/* Horizontal bytes: eight pixels of a row a byte, the leftmost in bit 7,\n"
                    "   rows top to bottom, each padded to whole bytes. NAME_HORIZONTAL (1), NAME_MSB_FIRST (1)\n"
                    "   and NAME_BYTES_PER_ROW say so for #if and static_assert. */\n"
                    "\n"
                    "#define BAR_WIDTH 20\n"
                    "#define BAR_HEIGHT 2\n"
                    "#define BAR_HORIZONTAL 1\n"
                    "#define BAR_MSB_FIRST 1\n"
                    "#define BAR_BYTES_PER_ROW 3\n"
                    "static const uint8_t bar[6] RASTREL_PROGMEM =\n"
                    "{ 0x80, 0x00, 0x00, 0x00, 0x00, 0x10};\n"
                    "\n"
                    "#endif\n");
    // Pages stated: the same macros with the bank's bytes as a row.
    const std::string pages = BuildHeaderText({{Example1(), "logo"}}, "LOGO_H", "origin", {}, rastrel::ByteLayout{});
    // A default ByteLayout gives 0 for both macros, and a row is then a bank with one byte for
    // each column, hence 4 for a frame 4 wide.
    EXPECT_NE(pages.find("#define LOGO_HORIZONTAL 0\n#define LOGO_MSB_FIRST 0\n#define LOGO_BYTES_PER_ROW 4\n"
                         "static const uint8_t logo[4] RASTREL_PROGMEM =\n{ 0x01, 0xFF, 0x80, 0x12};"),
              std::string::npos)
        << pages;
    // Unstated, the header is what it always was.
    EXPECT_EQ(BuildHeaderText({{Example1(), "logo"}}, "LOGO_H", "origin").find("HORIZONTAL"), std::string::npos);
    // The guard steps aside from the layout macros too.
    EXPECT_NE(BuildHeaderText({{Example1(), "logo"}}, "LOGO_HORIZONTAL", "origin", {}, rastrel::ByteLayout{})
                  .find("#ifndef LOGO_HORIZONTAL_H\n"),
              std::string::npos);
}
