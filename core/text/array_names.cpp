#include "core/text/array_names.h"

#include <algorithm>
#include <iterator>

#include "core/platform/file_names.h"

namespace rastrel {

namespace {

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A declaration named after a keyword would not compile, so such names are never produced.
// The list is C23's keywords (with the older spellings _Alignas ... _Thread_local), C++26's,
// C++'s alternative tokens (and, or ...) and GNU C's asm, which gcc takes by default.
bool IsKeyword(const std::string& text)
{
    static constexpr const char* kKeywords[] = {
        // C23
        "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex", "_Decimal128", "_Decimal32",
        "_Decimal64", "_Generic", "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local", "alignas",
        "alignof", "auto", "bool", "break", "case", "char", "const", "constexpr", "continue", "default", "do",
        "double", "else", "enum", "extern", "false", "float", "for", "goto", "if", "inline", "int", "long",
        "nullptr", "register", "restrict", "return", "short", "signed", "sizeof", "static", "static_assert",
        "struct", "switch", "thread_local", "true", "typedef", "typeof", "typeof_unqual", "union", "unsigned",
        "void", "volatile", "while",
        // C++ beyond C23, alternative tokens included
        "and", "and_eq", "asm", "bitand", "bitor", "catch", "char16_t", "char32_t", "char8_t", "class", "co_await",
        "co_return", "co_yield", "compl", "concept", "const_cast", "consteval", "constinit", "contract_assert",
        "decltype", "delete", "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "operator", "or", "or_eq", "private", "protected", "public",
        "reinterpret_cast", "requires", "static_cast", "template", "this", "throw", "try", "typeid", "typename",
        "using", "virtual", "wchar_t", "xor", "xor_eq"};
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [&text](const char* keyword) { return text == keyword; });
}

} // namespace

bool IsArrayName(const std::string& text)
{
    return !text.empty() && !IsDigit(text.front()) && std::all_of(text.begin(), text.end(), IsNameCharacter) &&
           !IsKeyword(text);
}

std::string ArrayNameForFile(const std::filesystem::path& path)
{
    // The extension is what follows the last dot, as the loaders see it, so ".bmp" has an
    // empty name.
    std::string base = PathText(path.filename());
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos)
        base.erase(dot);

    std::string name;
    for (const char c : base) {
        const auto byte = static_cast<unsigned char>(c);
        // One "_" for each character, not for each byte of a UTF-8 sequence.
        if (byte >= 0x80 && byte < 0xC0)
            continue;
        name += IsNameCharacter(c) ? c : '_';
    }
    if (name.empty() || IsDigit(name.front()) || IsKeyword(name))
        name.insert(name.begin(), '_');
    return name;
}

} // namespace rastrel
