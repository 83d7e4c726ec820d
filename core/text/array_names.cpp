#include "core/text/array_names.h"

#include <algorithm>
#include <iterator>

#include "core/platform/file_names.h"
#include "core/text/taken_names.h"

namespace rastrel {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A declaration named after a keyword would not compile, so such names are never produced.
// The list is C23's keywords (with the older spellings _Alignas ... _Thread_local), C++26's,
// C++'s alternative tokens (and, or ...) and GNU C's asm, which gcc takes by default.
bool IsKeyword(const std::string& text)
{
    static constexpr const char* kKeywords[] = {
        // C23
        "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex", "_Decimal128", "_Decimal32", "_Decimal64",
        "_Generic", "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local", "alignas", "alignof", "auto", "bool",
        "break", "case", "char", "const", "constexpr", "continue", "default", "do", "double", "else", "enum", "extern",
        "false", "float", "for", "goto", "if", "inline", "int", "long", "nullptr", "register", "restrict", "return",
        "short", "signed", "sizeof", "static", "static_assert", "struct", "switch", "thread_local", "true", "typedef",
        "typeof", "typeof_unqual", "union", "unsigned", "void", "volatile", "while",
        // C++ beyond C23, alternative tokens included
        "and", "and_eq", "asm", "bitand", "bitor", "catch", "char16_t", "char32_t", "char8_t", "class", "co_await",
        "co_return", "co_yield", "compl", "concept", "const_cast", "consteval", "constinit", "contract_assert",
        "decltype", "delete", "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace", "new", "noexcept",
        "not", "not_eq", "operator", "or", "or_eq", "private", "protected", "public", "reinterpret_cast", "requires",
        "static_cast", "template", "this", "throw", "try", "typeid", "typename", "using", "virtual", "wchar_t", "xor",
        "xor_eq"};
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [&text](const char* keyword) { return text == keyword; });
}

// One character of UTF-8 text from `at`, which moves past it; a broken sequence gives its
// first byte.
char32_t NextCharacter(const std::string& text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = more == 3 ? lead & 0x07u : more == 2 ? lead & 0x0Fu : more == 1 ? lead & 0x1Fu : lead;
    const std::size_t start = at;
    for (; more > 0; --more) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            at = start;
            return lead;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return c;
}

// The Russian alphabet in Latin letters, а to я, then ё.
constexpr const char* kCyrillic[] = {"a",  "b",  "v",  "g",    "d", "e", "zh", "z", "i",  "y",  "k",
                                     "l",  "m",  "n",  "o",    "p", "r", "s",  "t", "u",  "f",  "kh",
                                     "ts", "ch", "sh", "shch", "",  "y", "",   "e", "yu", "ya", "yo"};

// What a non-ASCII character of a file name becomes in an array name.
std::string LatinFor(char32_t c)
{
    const bool upper = (c >= 0x410 && c <= 0x42F) || c == 0x401;
    const char32_t lower = c == 0x401 ? 0x451 : upper ? c + 0x20 : c;
    if ((lower >= 0x430 && lower <= 0x44F) || lower == 0x451) {
        std::string latin = kCyrillic[lower == 0x451 ? 32 : lower - 0x430];
        if (upper && !latin.empty())
            latin[0] = static_cast<char>(latin[0] - 'a' + 'A');
        return latin;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string code;
    for (char32_t rest = c; rest != 0 || code.size() < 4; rest >>= 4)
        code.insert(code.begin(), kHex[rest & 0xF]);
    return "_u" + code + "_";
}

// What takes the name or one of the macros a header makes of it, in words; empty when free.
std::string TakenText(const std::string& name)
{
    const std::string who = TakenBy(name);
    if (!who.empty())
        return "is taken by " + who;
    for (const ArrayMacro made : {ArrayMacro::Width, ArrayMacro::Height, ArrayMacro::FrameCount}) {
        const std::string macro = ArrayMacroName(name, made);
        const std::string taker = TakenBy(macro);
        if (!taker.empty())
            return "would make the macro " + macro + ", which " + taker + " takes";
    }
    return {};
}

} // namespace

std::string ArrayMacroName(const std::string& arrayName, ArrayMacro macro)
{
    // In the order of ArrayMacro.
    static constexpr const char* kWords[] = {"_WIDTH",     "_HEIGHT",        "_HORIZONTAL",
                                             "_MSB_FIRST", "_BYTES_PER_ROW", "_FRAME_COUNT"};
    return UpperAscii(arrayName) + kWords[static_cast<int>(macro)];
}

namespace {

constexpr const char* kXbmBits = "_bits";

} // namespace

std::string XbmName(const std::string& name, XbmPart part)
{
    return name + (part == XbmPart::Width ? "_width" : part == XbmPart::Height ? "_height" : kXbmBits);
}

std::string XbmPictureName(const std::string& arrayName)
{
    const std::string bits = kXbmBits;
    if (arrayName.size() <= bits.size() || arrayName.compare(arrayName.size() - bits.size(), bits.size(), bits) != 0)
        return {};
    return arrayName.substr(0, arrayName.size() - bits.size());
}

std::string ArrayNameRefusal(const std::string& text)
{
    if (text.empty() || IsDigit(text.front()) || !std::all_of(text.begin(), text.end(), IsNameCharacter))
        return "is not a C identifier (letters, digits and _, not starting with a digit)";
    if (IsKeyword(text))
        return "is a keyword of C or C++";
    if (text.front() == '_')
        return "begins with _, which C keeps for the compiler and its library";
    return TakenText(text);
}

bool IsArrayName(const std::string& text)
{
    return ArrayNameRefusal(text).empty();
}

std::string ArrayNameForFile(const std::filesystem::path& path)
{
    // The name without the extension as the loaders see it, so ".bmp" has an empty name.
    const std::string base = StemOf(path);

    std::string spelled;
    for (std::size_t at = 0; at < base.size();) {
        const char32_t c = NextCharacter(base, at);
        spelled += c < 0x80 ? std::string(1, IsNameCharacter(static_cast<char>(c)) ? static_cast<char>(c) : '_')
                            : LatinFor(c);
    }
    // Runs of "_" made one, none at either end.
    std::string name;
    for (const char c : spelled)
        if (c != '_' || (!name.empty() && name.back() != '_'))
            name += c;
    while (!name.empty() && name.back() == '_')
        name.pop_back();

    if (name.empty())
        return "picture";
    if (IsDigit(name.front()))
        name.insert(0, "picture_");
    if (!IsArrayName(name))
        name += "_picture";
    return name;
}

} // namespace rastrel
