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
bool IsKeyword(const std::string& text)
{
    static constexpr const char* kKeywords[] = {
        "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn",
        "_Static_assert", "_Thread_local", "alignas", "alignof", "auto", "bool", "break", "case", "char",
        "const", "constexpr", "continue", "default", "do", "double", "else", "enum", "extern", "false",
        "float", "for", "goto", "if", "inline", "int", "long", "nullptr", "register", "restrict", "return",
        "short", "signed", "sizeof", "static", "static_assert", "struct", "switch", "thread_local", "true",
        "typedef", "typeof", "typeof_unqual", "union", "unsigned", "void", "volatile", "while"};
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
