/*
 * Builds the text of a C header that holds pictures as byte arrays, with their size macros,
 * optional layout macros and optional animation tables. BuildHeaderText drives the work: it
 * settles a guard that collides with no identifier the header defines for its pictures and
 * animations, then writes the pictures in the order given and puts an animation's tables right
 * after its last frame. The identifier functions return names by position, and both the collision
 * check and the writing code use those lists, so the two cannot drift apart. The functions keep no
 * state between calls; text is built in local strings and returned.
 */
#include "core/text/header_text.h"

#include <algorithm>

#include "core/platform/file_names.h"
#include "core/text/array_names.h"

namespace rastrel {

namespace {

// Letters and digits in upper case, every run of anything else one "_", none at either end.
std::string MacroWords(const std::string& text)
{
    std::string words;
    bool gap = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes above 0x7F pass through CommentText unchanged but end up as a gap here, since a
        // macro name takes only ASCII.
        if (byte >= 0x80 && byte < 0xC0) // the rest of a UTF-8 character
            continue;
        if (!IsAsciiLetterOrDigit(c)) {
            gap = true;
            continue;
        }
        // The "_" is written only when a further letter or digit arrives, which is why none can
        // stand at the end: "logo-2.h" gives "LOGO_2_H", and "--logo--" gives "LOGO".
        if (gap && !words.empty())
            words += '_';
        gap = false;
        words += UpperAscii(c);
    }
    return words;
}

// The origin text inside a block comment: nothing in it can end the comment or the line.
std::string CommentText(const std::string& text)
{
    std::string safe;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            safe += '?';
        else if (c == '/' && !safe.empty() && safe.back() == '*')
            safe += " /";
        else
            safe += c;
    }
    return safe;
}

// Empty outside AVR, where const data is read-only already; PROGMEM on AVR, whose const data
// would otherwise be copied into RAM at start-up. Several headers may define it.
constexpr const char* kProgramMemory =
    "/* On AVR the arrays lie in program memory: read them with pgm_read_byte(&name[i]). */\n"
    "#ifndef RASTREL_PROGMEM\n"
    "#ifdef __AVR__\n"
    "#include <avr/pgmspace.h>\n"
    "#define RASTREL_PROGMEM PROGMEM\n"
    "#else\n"
    "#define RASTREL_PROGMEM\n"
    "#endif\n"
    "#endif\n";

} // namespace

std::string IncludeGuardForFile(const std::string& fileName)
{
    // Both kinds of slash count as separators on every platform, so only the last part of a path
    // reaches the guard.
    const std::size_t slash = fileName.find_last_of("/\\");
    std::string guard = MacroWords(slash == std::string::npos ? fileName : fileName.substr(slash + 1));
    if (guard.empty())
        return "RASTREL_H";
    // A macro name cannot start with a digit: "8x8.h" gives "8X8_H" and then "RASTREL_8X8_H".
    if (guard.front() >= '0' && guard.front() <= '9')
        guard.insert(0, "RASTREL_");
    return guard;
}

std::string IncludeGuardForArray(const std::string& arrayName)
{
    // The fixed prefix makes a leading digit harmless here, so no check like the one for file
    // names is needed: "logo" gives "RASTREL_LOGO_H".
    const std::string words = MacroWords(arrayName);
    return words.empty() ? "RASTREL_H" : "RASTREL_" + words + "_H";
}

std::vector<std::string> HeaderIdentifiers(const std::string& name, bool statesLayout)
{
    // The order is a contract with BuildHeaderText, which picks by index: 0 the array, 1 width, 2
    // height, then 3 to 5 the layout macros. Entries 3 to 5 exist only when `statesLayout` is
    // true, so they must not be read otherwise.
    std::vector<std::string> identifiers{name, ArrayMacroName(name, ArrayMacro::Width),
                                         ArrayMacroName(name, ArrayMacro::Height)};
    if (statesLayout)
        for (const ArrayMacro macro : {ArrayMacro::Horizontal, ArrayMacro::MsbFirst, ArrayMacro::BytesPerRow})
            identifiers.push_back(ArrayMacroName(name, macro));
    return identifiers;
}

std::vector<std::string> AnimationIdentifiers(const std::string& name)
{
    // AnimationText reads these by index too: 0 the count macro, 1 the table of frame pointers, 2
    // the table of delays.
    return {ArrayMacroName(name, ArrayMacro::FrameCount), name + "_frames", name + "_delays"};
}

bool IsHeaderReservedName(const std::string& name)
{
    // Words the generated header itself uses; an array of the same name would clash with the type
    // or the macros in its own declaration.
    return name == "uint8_t" || name == "RASTREL_PROGMEM" || name == "PROGMEM";
}

namespace {

// What the layout macros of every picture mean, said once before the first.
std::string LayoutComment(ByteLayout layout)
{
    const bool rows = layout.direction == ByteDirection::Horizontal;
    const bool msb = layout.bitOrder == BitOrder::MsbFirst;
    std::string text = "\n/* ";
    text += rows ? "Horizontal bytes: eight pixels of a row a byte, the leftmost in "
                 : "Vertical bytes: eight stacked pixels a byte, the top one in ";
    text += msb ? "bit 7" : "bit 0";
    text += rows ? ",\n   rows top to bottom, each padded to whole bytes. "
                 : ",\n   bank by bank (eight rows), column by column. ";
    text += "NAME_HORIZONTAL (" + std::string(rows ? "1" : "0") + "), NAME_MSB_FIRST (" + (msb ? "1" : "0") +
            ")\n   and NAME_BYTES_PER_ROW say so for #if and static_assert. */\n";
    return text;
}

// Items of a table, eight a line, as the lines of an initializer.
std::string TableItems(const std::vector<std::string>& items)
{
    std::string text = "{ ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += items[i];
        // Leaves before a separator is added, so no comma follows the last item. With nine items,
        // the eighth is followed by a comma and a line break, and the ninth stands alone on the
        // second line.
        if (i + 1 == items.size())
            break;
        text += (i + 1) % 8 == 0 ? ",\n  " : ", ";
    }
    return text + "};\n";
}

std::string AnimationText(const std::vector<NamedFrame>& frames, const HeaderAnimation& animation)
{
    const std::vector<std::string> identifiers = AnimationIdentifiers(animation.name);
    std::vector<std::string> names, delays;
    // Indexes `frames` without a check: `first + count` must not exceed its size. The caller
    // ensures this by calling only once the animation's last frame has been reached.
    for (std::size_t i = 0; i < animation.count; ++i) {
        names.push_back(frames[animation.first + i].name);
        // A delay list shorter than the animation is filled up with 0: three frames with the
        // single delay 100 give 100, 0, 0.
        delays.push_back(std::to_string(i < animation.delays.size() ? animation.delays[i] : 0));
    }
    std::string text = "\n/* The frames of " + animation.name +
                       " in order and how long each shows in milliseconds; on AVR read them\n"
                       "   with pgm_read_ptr(&table[i]) and pgm_read_dword(&table[i]). */\n";
    text += "#define " + identifiers[0] + ' ' + std::to_string(animation.count) + '\n';
    // The second const makes the pointers themselves constant, not just the bytes they point to;
    // avr-gcc requires that of data placed with PROGMEM.
    text += "static const uint8_t *const " + identifiers[1] + '[' + identifiers[0] + "] RASTREL_PROGMEM =\n";
    text += TableItems(names);
    text += "static const uint32_t " + identifiers[2] + '[' + identifiers[0] + "] RASTREL_PROGMEM =\n";
    text += TableItems(delays);
    return text;
}

} // namespace

std::string BuildHeaderText(const std::vector<NamedFrame>& frames, const std::string& guard, const std::string& origin,
                            const std::vector<HeaderAnimation>& animations, const std::optional<ByteLayout>& layout)
{
    const bool statesLayout = layout.has_value();
    // Without a stated layout the bytes are still packed, as pages, but the header gets neither
    // the layout comment nor the layout macros.
    const ByteLayout bytes = layout.value_or(kPageLayout);
    // The guard must not be one of the pictures' identifiers, or its #define would replace it.
    std::string uniqueGuard = guard;
    // Must compare against the same identifiers that are written below, hence the same
    // `statesLayout`; a macro added to the output has to be added to the identifier lists as well.
    auto taken = [&frames, &animations, statesLayout](const std::string& identifier) {
        const bool picture = std::any_of(frames.begin(), frames.end(), [&](const NamedFrame& named) {
            const std::vector<std::string> own = HeaderIdentifiers(named.name, statesLayout);
            return std::find(own.begin(), own.end(), identifier) != own.end();
        });
        return picture || std::any_of(animations.begin(), animations.end(), [&identifier](const HeaderAnimation& a) {
                   const std::vector<std::string> own = AnimationIdentifiers(a.name);
                   return std::find(own.begin(), own.end(), identifier) != own.end();
               });
    };
    // Ends because the identifiers are finite in number and the guard grows each time. A guard
    // LOGO_WIDTH beside a picture "logo" becomes LOGO_WIDTH_H.
    while (taken(uniqueGuard))
        uniqueGuard += "_H";

    std::string text = "/* " + CommentText(origin) + " */\n";
    text += "#ifndef " + uniqueGuard + "\n#define " + uniqueGuard + "\n\n#include <stdint.h>\n\n";
    text += kProgramMemory;
    if (statesLayout)
        text += LayoutComment(bytes);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const NamedFrame& named = frames[f];
        const std::vector<std::string> identifiers = HeaderIdentifiers(named.name, statesLayout);
        text += "\n#define " + identifiers[1] + ' ' + std::to_string(named.frame.Width()) + '\n';
        text += "#define " + identifiers[2] + ' ' + std::to_string(named.frame.Height()) + '\n';
        if (statesLayout) {
            // For rows this is the padded length of one row, 2 for a width of 10; for pages it is
            // the length of one bank, a byte per column, so 10.
            const ByteGrid grid = ByteGridOf(named.frame.Width(), named.frame.Height(), bytes);
            text += "#define " + identifiers[3] + (bytes.direction == ByteDirection::Horizontal ? " 1\n" : " 0\n");
            text += "#define " + identifiers[4] + (bytes.bitOrder == BitOrder::MsbFirst ? " 1\n" : " 0\n");
            text += "#define " + identifiers[5] + ' ' + std::to_string(grid.rowBytes) + '\n';
        }
        // The length and the initializer must be given the same layout, or the declared size and
        // the number of items would differ. A 12 x 10 frame in pages has two banks, the second
        // partial, and so 24 bytes.
        text += "static const uint8_t " + named.name + '[' + std::to_string(ArrayLength(named.frame, bytes)) +
                "] RASTREL_PROGMEM =\n";
        text += BuildInitializer(named.frame, "\n", bytes);
        text += '\n';
        // The tables name the frame arrays, so they can only follow the last of them: with `first`
        // 2 and `count` 3 they come after index 4. An empty animation writes nothing, and several
        // ending at the same frame are written in their given order.
        for (const HeaderAnimation& animation : animations)
            if (animation.count > 0 && animation.first + animation.count == f + 1)
                text += AnimationText(frames, animation);
    }
    text += "\n#endif\n";
    return text;
}

} // namespace rastrel
