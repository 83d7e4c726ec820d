#include "core/text/array_parser.h"

#include <cstddef>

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

// The item as the message shows it: on one line and not too long.
std::string Shown(const std::string& item)
{
    std::string shown;
    for (const char c : item) {
        if (IsSpace(c)) {
            if (!shown.empty() && shown.back() != ' ')
                shown += ' ';
        } else {
            shown += c;
        }
    }
    if (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    if (shown.size() > kShownItemLength)
        shown = shown.substr(0, kShownItemLength) + "...";
    return shown;
}

enum class ItemKind { Byte, NotANumber, TooLarge };

ItemKind ParseItem(const std::string& item, std::uint8_t& value)
{
    std::size_t begin = 0;
    std::size_t end = item.size();
    while (begin < end && IsSpace(item[begin]))
        ++begin;
    while (end > begin && IsSpace(item[end - 1]))
        --end;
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
        if (number > kLargestByte) {
            tooLarge = true;
            number = kLargestByte + 1; // keeps reading the digits without overflowing
        }
    }
    if (tooLarge)
        return ItemKind::TooLarge;
    value = static_cast<std::uint8_t>(number);
    return ItemKind::Byte;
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

} // namespace

ArrayBytes ReadArrayBytes(const std::string& text)
{
    ArrayBytes result;
    std::size_t i = 0;
    while (i < text.size() && text[i] != '{')
        if (!SkipComment(text, i) && !SkipLiteral(text, i))
            ++i;
    if (i == text.size()) {
        result.error = "The text holds no array initializer";
        return result;
    }
    ++i;

    std::string item;
    int itemNumber = 1;
    auto takeItem = [&](bool last) {
        std::uint8_t value = 0;
        const ItemKind kind = ParseItem(item, value);
        if (kind == ItemKind::Byte) {
            result.bytes.push_back(value);
        } else if (last && item.find_first_not_of(" \t\n\r\v\f") == std::string::npos) {
            // A trailing comma, or an empty initializer.
        } else if (kind == ItemKind::TooLarge) {
            result.error = "Array item " + std::to_string(itemNumber) + " (" + Shown(item) + ") is above 255";
        } else {
            result.error = "Array item " + std::to_string(itemNumber) + " (" + Shown(item) + ") is not a number";
        }
        item.clear();
        ++itemNumber;
        return result.error.empty();
    };
    while (i < text.size()) {
        if (SkipComment(text, i)) {
            item += ' '; // a comment separates like a blank
            continue;
        }
        const char c = text[i++];
        if (c == '}') {
            if (takeItem(true))
                result.bytes.shrink_to_fit();
            return result;
        }
        if (c == ',') {
            if (!takeItem(false))
                return result;
        } else {
            item += c;
        }
    }
    result.bytes.clear();
    result.error = "The array initializer has no closing brace";
    return result;
}

FrameConversion FrameFromBankBytes(const std::vector<std::uint8_t>& bytes, int width, int height)
{
    FrameConversion result;
    PixelFrame frame;
    frame.SetFrameSize(width, height);
    frame.ZeroFrame();
    const std::size_t needed = std::size_t(frame.FrameWidth) * std::size_t(frame.BankCount());
    if (bytes.size() != needed) {
        result.error = "The array has " + std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes") +
                       "; the " + std::to_string(frame.FrameWidth) + "x" + std::to_string(frame.FrameHeight) +
                       " frame needs " + std::to_string(needed);
        return result;
    }
    std::size_t next = 0;
    for (int bank = 0; bank < frame.BankCount(); ++bank)
        for (int x = 0; x < frame.FrameWidth; ++x, ++next)
            for (int r = 0; r < kBankRows; ++r)
                frame.WritePixel(x, bank * kBankRows + r, std::uint8_t((bytes[next] >> r) & 1u)); // rows below the frame are dropped
    result.frame = frame;
    return result;
}

} // namespace rastrel
