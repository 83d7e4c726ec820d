#include "core/text/array_text.h"

namespace rastrel {

namespace {
constexpr const char* kLineBreak = "\r\n ";
constexpr std::size_t kItemLength = 6;      // " 0x", two digits, ","
constexpr std::size_t kLineBreakLength = 3; // CR, LF, blank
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

std::string BuildArrayText(const PixelFrame& frame, const std::string& name)
{
    const int width = frame.FrameWidth;
    const int banks = frame.BankCount();
    const int perLine = ItemsPerLine(width);
    const int items = width * banks;

    std::string text;
    text.reserve(64 + name.size() + std::size_t(items) * (kItemLength + kLineBreakLength));
    text += "static const char ";
    text += name;
    text += '[';
    text += std::to_string(items);
    text += "] =\r\n{";
    for (int bank = 0; bank < banks; ++bank) {
        for (int x = 0, c = 1; x < width; ++x, ++c) {
            text += " 0x";
            text += ByteToHex(frame.BankByte(x, bank));
            text += ',';
            // Every bank ends its own line, so the last item is always followed by a break,
            // whatever the width: the closing below then removes exactly ",\r\n ".
            if (c % perLine == 0 || x == width - 1)
                text += kLineBreak;
        }
    }
    if (items > 0)
        text.resize(text.size() - 4);
    text += "};";
    return text;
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
