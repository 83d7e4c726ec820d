/*
 * Packs the frame row by row and prints the bytes as C source, two lower-case hex digits each,
 * after the two size macros.
 */
#include "core/writing/xbm_writer.h"

#include "core/frame/byte_layout.h"
#include "core/text/array_names.h"

namespace rastrel {

std::string EncodeXbm(const Frame& frame, const std::string& name)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::vector<std::uint8_t> bits = PackFrame(frame, {ByteDirection::Horizontal, BitOrder::LsbFirst});
    std::string text = "#define " + XbmName(name, XbmPart::Width) + ' ' + std::to_string(frame.Width()) + "\n#define " +
                       XbmName(name, XbmPart::Height) + ' ' + std::to_string(frame.Height()) +
                       "\nstatic unsigned char " + XbmName(name, XbmPart::Bits) + "[] = {";
    for (std::size_t i = 0; i < bits.size(); ++i) {
        // Items 0, 12, 24 and so on open a new line.
        text += i % 12 == 0 ? "\n   " : " ";
        text += "0x";
        // High half first: 0x2C gives 2, then c.
        text += kDigits[bits[i] >> 4];
        text += kDigits[bits[i] & 0x0F];
        if (i + 1 < bits.size())
            text += ',';
    }
    text += "};\n";
    return text;
}

} // namespace rastrel
