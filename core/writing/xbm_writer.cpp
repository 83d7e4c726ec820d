#include "core/writing/xbm_writer.h"

#include "core/frame/byte_layout.h"

namespace rastrel {

std::string EncodeXbm(const Frame& frame, const std::string& name)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::vector<std::uint8_t> bits = PackFrame(frame, {ByteDirection::Horizontal, BitOrder::LsbFirst});
    std::string text = "#define " + name + "_width " + std::to_string(frame.Width()) + "\n#define " + name +
                       "_height " + std::to_string(frame.Height()) + "\nstatic unsigned char " + name + "_bits[] = {";
    for (std::size_t i = 0; i < bits.size(); ++i) {
        text += i % 12 == 0 ? "\n   " : " ";
        text += "0x";
        text += kDigits[bits[i] >> 4];
        text += kDigits[bits[i] & 0x0F];
        if (i + 1 < bits.size())
            text += ',';
    }
    text += "};\n";
    return text;
}

} // namespace rastrel
