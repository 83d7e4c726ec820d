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

int ArrayLength(const Frame& frame, ByteLayout layout)
{
    return int(ByteGridOf(frame.Width(), frame.Height(), layout).Count());
}

std::string BuildInitializer(const Frame& frame, const std::string& lineEnd, ByteLayout layout)
{
    const ByteGrid grid = ByteGridOf(frame.Width(), frame.Height(), layout);
    const std::vector<std::uint8_t> bytes = PackFrame(frame, layout);
    // A group of rows ends its own line; inside it, perLine items stand on a line. The items are
    // counted as int, since a bank of a large frame has more than 255 columns.
    int groupRows = 1;
    int perLine = ItemsPerLine(grid.rowBytes);
    if (layout.direction == ByteDirection::Horizontal && grid.rowBytes > 0 && grid.rowBytes <= 12) {
        groupRows = 12 / grid.rowBytes;
        perLine = groupRows * grid.rowBytes;
    }
    const std::size_t groupBytes = std::size_t(groupRows) * std::size_t(grid.rowBytes);
    const std::string lineBreak = lineEnd + " ";

    std::string text = "{";
    text.reserve(bytes.size() * (kItemLength + lineBreak.size()) + 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += " 0x";
        text += ByteToHex(bytes[i]);
        text += ',';
        // Every group ends its own line, so the last item is always followed by a break: the
        // closing below then removes exactly the comma and the break.
        const std::size_t c = i % groupBytes + 1;
        if (c % std::size_t(perLine) == 0 || c == groupBytes || i + 1 == bytes.size())
            text += lineBreak;
    }
    if (!bytes.empty())
        text.resize(text.size() - 1 - lineBreak.size());
    text += "};";
    return text;
}

std::string BuildArrayText(const Frame& frame, const std::string& name, ByteLayout layout)
{
    return "static const char " + name + '[' + std::to_string(ArrayLength(frame, layout)) + "] =\r\n" +
           BuildInitializer(frame, "\r\n", layout);
}

std::string BuildArrayFileText(const std::vector<NamedFrame>& frames, ByteLayout layout)
{
    std::string text;
    for (const NamedFrame& named : frames) {
        if (!text.empty())
            text += "\r\n";
        text += BuildArrayText(named.frame, named.name, layout);
        text += "\r\n";
    }
    return text;
}

} // namespace rastrel
