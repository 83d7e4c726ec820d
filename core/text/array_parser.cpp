#include "core/text/array_parser.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>

#include "core/platform/file_names.h"
#include "core/text/array_names.h"

namespace rastrel {

namespace {

constexpr int kLargestByte = 255;
constexpr std::size_t kShownItemLength = 24;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The item as the message shows it: on one line and not too long.
std::string Shown(std::string_view item)
{
    std::string shown;
    for (const char c : item) {
        if (IsSpace(c)) {
            if (!shown.empty() && shown.back() != ' ')
                shown += ' ';
        } else {
            shown += c;
            if (shown.size() > kShownItemLength) // too long already: the rest is not shown
                break;
        }
    }
    if (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    if (shown.size() > kShownItemLength)
        shown = shown.substr(0, kShownItemLength) + "...";
    return shown;
}

// An item that is no byte: its number from 1 and the item as shown.
Error ItemError(ErrorCode code, int number, std::string_view item)
{
    Error error(code);
    error.count = std::uint64_t(number);
    error.detail = Shown(item);
    return error;
}

// Moves `begin` and `end` inward past blanks.
void Trim(std::string_view text, std::size_t& begin, std::size_t& end)
{
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
}

// The ")" of a cast that starts at the "(" at `begin`: one whose inside is a type, words such
// as uint8_t or unsigned char; npos when there is no such cast there. Reads only as far as
// the type's words go.
std::size_t CastEnd(std::string_view item, std::size_t begin, std::size_t end)
{
    std::size_t close = begin + 1;
    while (close < end && (IsNameCharacter(item[close]) || IsSpace(item[close])))
        ++close;
    if (close == end || item[close] != ')')
        return std::string::npos;
    std::size_t typeBegin = begin + 1;
    std::size_t typeEnd = close;
    Trim(item, typeBegin, typeEnd);
    if (typeBegin == typeEnd || (item[typeBegin] >= '0' && item[typeBegin] <= '9'))
        return std::string::npos;
    return close;
}

// Takes casts ("(uint8_t)0x18") off the front of item[begin, end), and a pair of parentheses
// around the whole ("(0x18)") where the last character is a ")", up to `mostPairs` pairs,
// without finding where each pair's "(" closes; returns how many pairs it took off.
std::size_t TakeOffCastsAndPairs(std::string_view item, std::size_t& begin, std::size_t& end, std::size_t mostPairs)
{
    std::size_t pairs = 0;
    Trim(item, begin, end);
    while (begin < end && item[begin] == '(') {
        const std::size_t close = CastEnd(item, begin, end);
        if (close != std::string::npos) {
            begin = close + 1;
            Trim(item, begin, end);
        } else if (item[end - 1] == ')' && pairs < mostPairs) {
            ++begin;
            --end;
            Trim(item, begin, end);
            ++pairs;
        } else {
            break;
        }
    }
    return pairs;
}

// The number that is left of an item once casts ("(uint8_t)0x18") and parentheses around the
// whole ("(0x18)") are taken away, in time linear in the item whatever its nesting.
//
// Taking off the front casts, then a "(" and the last ")" around the rest, and so on, as
// TakeOffCastsAndPairs does, is right only while each such "(" really closes at that ")".
// Between pair k of the K taken off (from the outside) stand other pairs' "(" and casts on
// the left, what is left at the end (R) in the middle, and the inner pairs' ")" on the right;
// so pair k closes at its ")" exactly when R's parentheses balance and R, read from its
// start, never closes more than K - k of the pairs around it. Those pairs are the outer ones:
// the item is read a second time, stopping before the first pair that does not.
std::string_view WithoutCasts(std::string_view item)
{
    std::size_t begin = 0;
    std::size_t end = item.size();
    const std::size_t pairs = TakeOffCastsAndPairs(item, begin, end, std::string::npos);
    if (pairs > 0) {
        std::ptrdiff_t depth = 0;
        std::ptrdiff_t lowest = 0;
        for (std::size_t i = begin; i < end; ++i) {
            depth += item[i] == '(' ? 1 : item[i] == ')' ? -1 : 0;
            lowest = std::min(lowest, depth);
        }
        const std::ptrdiff_t closing = depth != 0 ? 0 : std::max<std::ptrdiff_t>(0, std::ptrdiff_t(pairs) + lowest);
        if (std::size_t(closing) < pairs) {
            begin = 0;
            end = item.size();
            TakeOffCastsAndPairs(item, begin, end, std::size_t(closing));
        }
    }
    return item.substr(begin, end - begin);
}

enum class ItemKind { Number, NotANumber, TooLarge };

// A whole number in C's ways of writing one, up to `largest`.
ItemKind ParseNumber(std::string_view text, int largest, int& value)
{
    const std::string_view item = WithoutCasts(text);
    std::size_t begin = 0;
    std::size_t end = item.size();
    // C's integer suffixes (u, l, ll in any case and order) after at least one digit.
    std::size_t suffix = 0;
    while (end - begin > 1 && suffix < 3 && std::string("uUlL").find(item[end - 1]) != std::string::npos) {
        --end;
        ++suffix;
    }
    if (begin == end || DigitValue(item[begin]) < 0 || DigitValue(item[begin]) > 9)
        return ItemKind::NotANumber;

    int base = 10;
    if (end - begin > 1 && item[begin] == '0') {
        const char marker = item[begin + 1];
        if (marker == 'x' || marker == 'X') {
            base = 16;
            begin += 2;
        } else if (marker == 'b' || marker == 'B') {
            base = 2;
            begin += 2;
        } else {
            base = 8; // as a C compiler reads 017
            begin += 1;
        }
        if (begin == end)
            return ItemKind::NotANumber;
    }
    int number = 0;
    bool tooLarge = false;
    for (std::size_t i = begin; i < end; ++i) {
        const int digit = DigitValue(item[i]);
        if (digit < 0 || digit >= base)
            return ItemKind::NotANumber;
        number = number * base + digit;
        if (number > largest) {
            tooLarge = true;
            number = largest + 1; // keeps reading the digits without overflowing
        }
    }
    if (tooLarge)
        return ItemKind::TooLarge;
    value = number;
    return ItemKind::Number;
}

// Moves `i` past a comment starting at it and returns true, or returns false when none starts
// there. An unterminated block comment runs to the end of the text.
bool SkipComment(const std::string& text, std::size_t& i)
{
    if (text.compare(i, 2, "//") == 0) {
        const std::size_t end = text.find('\n', i);
        i = end == std::string::npos ? text.size() : end;
        return true;
    }
    if (text.compare(i, 2, "/*") == 0) {
        const std::size_t end = text.find("*/", i + 2);
        i = end == std::string::npos ? text.size() : end + 2;
        return true;
    }
    return false;
}

// Moves `i` past a string or character literal starting at it, so that a brace inside one
// is not taken for the initializer.
bool SkipLiteral(const std::string& text, std::size_t& i)
{
    const char quote = text[i];
    if (quote != '"' && quote != '\'')
        return false;
    for (++i; i < text.size() && text[i] != quote && text[i] != '\n'; ++i)
        if (text[i] == '\\')
            ++i;
    if (i < text.size())
        ++i;
    return true;
}

// The name a declaration gives its array: the identifier before the first "[" ("logo" in
// "const uint8_t PROGMEM logo[] ="), else the last one before the "=".
std::string DeclaredName(const std::string& declaration)
{
    std::size_t end = declaration.find('[');
    if (end == std::string::npos)
        end = declaration.rfind('=');
    if (end == std::string::npos)
        return {};
    while (end > 0 && IsSpace(declaration[end - 1]))
        --end;
    std::size_t begin = end;
    while (begin > 0 && IsNameCharacter(declaration[begin - 1]))
        --begin;
    return declaration.substr(begin, end - begin);
}

// Whether a declaration opens a block whose contents are at file level again: a namespace
// (named, nested or inline) or an extern "C" block (its literal kept as one '"').
bool OpensBlock(const std::string& declaration)
{
    std::size_t end = declaration.size();
    if (end > 0 && declaration[end - 1] == '"') {
        --end;
        while (end > 0 && IsSpace(declaration[end - 1]))
            --end;
        return declaration.compare(0, end, "extern") == 0 && end == 6;
    }
    while (end > 0 &&
           (IsNameCharacter(declaration[end - 1]) || declaration[end - 1] == ':' || IsSpace(declaration[end - 1]))) {
        const std::size_t wordEnd = end;
        while (end > 0 && IsNameCharacter(declaration[end - 1]))
            --end;
        if (declaration.compare(end, wordEnd - end, "namespace") == 0 && wordEnd - end == 9)
            return end == 0 || !IsNameCharacter(declaration[end - 1]);
        while (end > 0 && (declaration[end - 1] == ':' || IsSpace(declaration[end - 1])))
            --end;
    }
    return false;
}

// Walks C text at file level, finding the arrays' initializers and the numeric #defines.
class ArrayScanner {
public:
    explicit ArrayScanner(const std::string& text) : text_(text) {}

    // Moves to the next array's "{" and gives its name; false at the end of the text.
    bool NextArray(std::string& name)
    {
        std::string declaration;
        bool lineStart = true;
        while (i_ < text_.size()) {
            if (SkipComment(text_, i_)) {
                declaration += ' ';
                continue;
            }
            if (SkipLiteral(text_, i_)) {
                declaration += '"';
                lineStart = false;
                continue;
            }
            const char c = text_[i_];
            if (lineStart && c == '#') {
                ReadDirective();
                continue;
            }
            if (c == '\n')
                lineStart = true;
            else if (!IsSpace(c))
                lineStart = false;
            if (c == '{') {
                const std::string before = Trimmed(declaration);
                // "= {", or C++'s "logo[8] {" without one.
                if (before.empty() || before.back() == '=' || before.back() == ']') {
                    name = DeclaredName(before);
                    return true;
                }
                // Inside a namespace or an extern "C" block, declarations go on as outside.
                if (OpensBlock(before)) {
                    ++i_;
                    declaration.clear();
                    continue;
                }
                // A function body, a struct or enum: passed by whole.
                if (!SkipBraces())
                    return false;
                declaration.clear();
                continue;
            }
            ++i_;
            if (c == ';' || c == '}') // a block's closing brace ends what came before too
                declaration.clear();
            else
                declaration += c;
        }
        return false;
    }

    // Moves past the braces that start at the current "{"; false when they never close.
    bool SkipBraces()
    {
        int depth = 0;
        while (i_ < text_.size()) {
            if (SkipComment(text_, i_) || SkipLiteral(text_, i_))
                continue;
            const char c = text_[i_++];
            if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0)
                return true;
        }
        return false;
    }

    // Reads the items of the initializer at the current "{" into `bytes`.
    Status ReadItems(std::vector<std::uint8_t>& bytes)
    {
        ++i_;
        // The item is read where it lies in the text, or, once a comment has been found in
        // it, from a copy with its comments as blanks.
        std::size_t itemStart = i_;
        bool copied = false;
        std::string copy;
        int itemNumber = 1;
        Status status;
        auto takeItem = [&](bool last) {
            const std::string_view item = copied ? std::string_view(copy)
                                                 : std::string_view(text_).substr(itemStart, i_ - 1 - itemStart);
            int value = 0;
            const ItemKind kind = ParseNumber(item, kLargestByte, value);
            if (kind == ItemKind::Number) {
                bytes.push_back(std::uint8_t(value));
            } else if (last && item.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos) {
                // A trailing comma, or an empty initializer.
            } else if (kind == ItemKind::TooLarge) {
                status = ItemError(ErrorCode::ItemAboveByte, itemNumber, item);
            } else {
                status = ItemError(ErrorCode::ItemNotNumber, itemNumber, item);
            }
            copied = false;
            copy.clear();
            itemStart = i_;
            ++itemNumber;
            return bool(status);
        };
        while (i_ < text_.size()) {
            const std::size_t here = i_;
            if (SkipComment(text_, i_)) {
                if (!copied)
                    copy.assign(text_, itemStart, here - itemStart);
                copied = true;
                copy += ' '; // a comment separates like a blank
                continue;
            }
            const char c = text_[i_++];
            if (c == '}') {
                if (takeItem(true))
                    bytes.shrink_to_fit();
                return status;
            }
            if (c == ',') {
                if (!takeItem(false))
                    return status;
            } else if (copied) {
                copy += c;
            }
        }
        bytes.clear();
        return Error(ErrorCode::NoClosingBrace);
    }

    // Reads the #defines of the rest of the text.
    void ReadRest()
    {
        std::string name;
        while (NextArray(name))
            if (!SkipBraces())
                return;
    }

    // The value of a macro defined as a whole number up to `largest`, or 0.
    int Macro(const std::string& name) const
    {
        const auto found = macros_.find(name);
        return found == macros_.end() ? 0 : found->second;
    }
    bool HasMacro(const std::string& name) const { return macros_.count(name) > 0; }

private:
    // A preprocessor line from its "#", with its continuations; keeps "#define NAME number".
    void ReadDirective()
    {
        std::string line;
        while (i_ < text_.size() && text_[i_] != '\n') {
            if (text_[i_] == '\\' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n') {
                i_ += 2;
                continue;
            }
            if (SkipComment(text_, i_)) {
                line += ' ';
                continue;
            }
            line += text_[i_++];
        }
        std::string directive = Trimmed(line.substr(1));
        if (directive.compare(0, 6, "define") != 0 || directive.size() < 7 || !IsSpace(directive[6]))
            return;
        directive = Trimmed(directive.substr(7));
        std::size_t nameEnd = 0;
        while (nameEnd < directive.size() && IsNameCharacter(directive[nameEnd]))
            ++nameEnd;
        int value = 0;
        if (nameEnd > 0 && ParseNumber(directive.substr(nameEnd), kLargestFrameSide, value) == ItemKind::Number)
            macros_[directive.substr(0, nameEnd)] = value;
    }

    const std::string& text_;
    std::size_t i_ = 0;
    std::map<std::string, int> macros_;
};

// The size and layout that the macros beside the array `name` state.
void ReadStatedShape(const ArrayScanner& scanner, const std::string& name, ArrayBytes& result)
{
    result.width = scanner.Macro(ArrayMacroName(name, ArrayMacro::Width));
    result.height = scanner.Macro(ArrayMacroName(name, ArrayMacro::Height));
    const std::string horizontal = ArrayMacroName(name, ArrayMacro::Horizontal);
    if (scanner.HasMacro(horizontal)) {
        ByteLayout layout;
        layout.direction = scanner.Macro(horizontal) ? ByteDirection::Horizontal : ByteDirection::Vertical;
        const std::string msbFirst = ArrayMacroName(name, ArrayMacro::MsbFirst);
        layout.bitOrder = !scanner.HasMacro(msbFirst) ? UsualBitOrder(layout.direction)
                          : scanner.Macro(msbFirst)   ? BitOrder::MsbFirst
                                                      : BitOrder::LsbFirst;
        result.layout = layout;
    }
    const std::string xbm = XbmPictureName(name);
    if (result.width == 0 && !xbm.empty()) {
        result.width = scanner.Macro(XbmName(xbm, XbmPart::Width));
        result.height = scanner.Macro(XbmName(xbm, XbmPart::Height));
        if (result.width != 0 && result.height != 0)
            result.layout = ByteLayout{ByteDirection::Horizontal, BitOrder::LsbFirst};
    }
    if (result.width == 0 || result.height == 0)
        result.width = result.height = 0;
}

} // namespace

Result<ArrayBytes> ReadArrayBytes(const std::string& text, const std::string& name)
{
    ArrayBytes result;
    ArrayScanner scanner(text);
    std::vector<std::string> names;
    std::string found;
    while (scanner.NextArray(found)) {
        if (name.empty() || found == name) {
            result.name = found;
            if (const Status read = scanner.ReadItems(result.bytes); !read)
                return read.Failure();
            // Our own headers define the size before the array; others may do it after.
            scanner.ReadRest();
            if (!found.empty())
                ReadStatedShape(scanner, found, result);
            return result;
        }
        if (!found.empty())
            names.push_back(found);
        if (!scanner.SkipBraces())
            return Error(ErrorCode::NoClosingBrace);
    }
    if (name.empty())
        return Error(ErrorCode::NoArray);
    Error missing = Error::WithDetail(ErrorCode::NoArrayNamed, name);
    missing.names = std::move(names);
    return missing;
}

Result<Frame> FrameFromBankBytes(const std::vector<std::uint8_t>& bytes, int width, int height)
{
    return UnpackFrame(bytes, width, height, kPageLayout);
}

} // namespace rastrel
