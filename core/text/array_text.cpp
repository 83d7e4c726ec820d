#include "core/text/array_text.h"

namespace rastrel {

namespace {
constexpr std::size_t kItemLength = 6; // " 0x", two digits, ","
} // namespace

std::string ByteToHex(std::uint8_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

int ItemsPerLine(int width)
{
    if (width % 12 == 0)
        return 12;
    if (width % 8 == 0)
        return 8;
    if (width % 4 == 0)
        return 4;
    return 12;
}

int ArrayLength(const Frame& frame)
{
    return frame.Width() * frame.BankCount();
}

std::string BuildInitializer(const Frame& frame, const std::string& lineEnd)
{
    const int width = frame.Width();
    const int banks = frame.BankCount();
    const int perLine = ItemsPerLine(width);
    const std::string lineBreak = lineEnd + " ";

    std::string text = "{";
    text.reserve(std::size_t(ArrayLength(frame)) * (kItemLength + lineBreak.size()) + 4);
    for (int bank = 0; bank < banks; ++bank) {
        // The item's number within its bank: int, as a bank of a large frame has more than
        // 255 columns.
        for (int x = 0, c = 1; x < width; ++x, ++c) {
            text += " 0x";
            text += ByteToHex(frame.BankByte(x, bank));
            text += ',';
            // Every bank ends its own line, so the last item is always followed by a break,
            // whatever the width: the closing below then removes exactly the comma and the break.
            if (c % perLine == 0 || x == width - 1)
                text += lineBreak;
        }
    }
    if (ArrayLength(frame) > 0)
        text.resize(text.size() - 1 - lineBreak.size());
    text += "};";
    return text;
}

std::string BuildArrayText(const Frame& frame, const std::string& name)
{
    return "static const char " + name + '[' + std::to_string(ArrayLength(frame)) + "] =\r\n" +
           BuildInitializer(frame, "\r\n");
}

std::string BuildArrayFileText(const std::vector<NamedFrame>& frames)
{
    std::string text;
    for (const NamedFrame& named : frames) {
        if (!text.empty())
            text += "\r\n";
        text += BuildArrayText(named.frame, named.name);
        text += "\r\n";
    }
    return text;
}

} // namespace rastrel
