#include "core/reading/xbm_reader.h"

#include <vector>

#include "core/reading/load_messages.h"
#include "core/text/array_parser.h"

namespace rastrel {

namespace {

constexpr const char* kKind = "XBM";
// An X bitmap of the largest side, 1024 x 1024, is about 800 KB of text.
constexpr std::uint64_t kMaxXbmBytes = 16u << 20;

// The array reader's sentence as the reason inside the kind's message.
std::string Reason(std::string sentence)
{
    if (!sentence.empty() && sentence.front() >= 'A' && sentence.front() <= 'Z')
        sentence.front() = char(sentence.front() - 'A' + 'a');
    return sentence;
}

} // namespace

std::string ReadXbm(const ByteSource& bytes, RowSink& sink)
{
    if (bytes.Size() > kMaxXbmBytes)
        return NotValidMessage(kKind, "its text is larger than " + std::to_string(kMaxXbmBytes >> 20) + " MB");
    std::string text(std::size_t(bytes.Size()), '\0');
    if (bytes.ReadAt(0, reinterpret_cast<std::uint8_t*>(text.data()), text.size()) != text.size())
        return NotValidMessage(kKind, kEndsTooEarly);
    const ArrayBytes array = ReadArrayBytes(text);
    if (!array)
        return NotValidMessage(kKind, Reason(array.error));
    if (!array.layout || array.width == 0)
        return NotValidMessage(kKind, "it does not define NAME_width and NAME_height (1 to 1024) for its array NAME_bits");
    const FrameConversion frame = UnpackFrame(array.bytes, array.width, array.height, *array.layout);
    if (!frame)
        return NotValidMessage(kKind, Reason(frame.error));

    sink.Begin(array.width, array.height, TwoColours{clBlack, clWhite});
    std::vector<Colour> row(std::size_t(array.width));
    for (int y = 0; y < array.height; ++y) {
        if (!sink.WantsRow(y))
            continue;
        for (int x = 0; x < array.width; ++x)
            row[std::size_t(x)] = frame.frame->ReadPixel(x, y) ? clBlack : clWhite;
        sink.TakeRow(y, row.data(), 0, 1);
    }
    return {};
}

} // namespace rastrel
