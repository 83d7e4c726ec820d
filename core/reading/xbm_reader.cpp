/*
 * Reads an X bitmap by loading its whole text, parsing the array out of it and unpacking that into
 * a one-bit frame, which is then handed to the sink as rows of black and white. Every check comes
 * before the sink's Begin, so a refused file delivers nothing to it.
 */
#include "core/reading/xbm_reader.h"

#include <vector>

#include "core/text/array_parser.h"

namespace rastrel {

namespace {

constexpr const char* kKind = "XBM";
// An X bitmap of the largest side, 1024 x 1024, is about 800 KB of text.
constexpr std::uint64_t kMaxXbmBytes = 16u << 20;
constexpr const char* kTextTooLarge = "its text is larger than 16 MB";

} // namespace

Status ReadXbm(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes)
{
    // Tested before the string is allocated, so the file's size bounds the memory taken.
    if (bytes.Size() > kMaxXbmBytes)
        return Error::NotValid(kKind, kTextTooLarge);
    std::string text(std::size_t(bytes.Size()), '\0');
    if (bytes.ReadAt(0, reinterpret_cast<std::uint8_t*>(text.data()), text.size()) != text.size())
        return Error::NotValid(kKind, kEndsTooEarly);
    const Result<ArrayBytes> array = ReadArrayBytes(text);
    if (!array)
        return Error::NotValid(kKind, array.Failure());
    if (!array->layout || array->width == 0)
        return Error::NotValid(kKind,
                               "it does not define NAME_width and NAME_height (1 to 1024) for its array NAME_bits");
    const Result<Frame> frame = UnpackFrame(array->bytes, array->width, array->height, *array->layout);
    if (!frame)
        return Error::NotValid(kKind, frame.Failure());
    // At one bit a pixel, 1024 x 1024 counts as 128 x 1024 = 131072 bytes against maxBytes.
    const Result<CheckedSize> size =
        CheckPicture(PictureHeader{kKind, std::uint64_t(array->width), std::uint64_t(array->height), 1}, maxBytes);
    if (!size)
        return size.Failure();

    sink.Begin(*size, TwoColours{clBlack, clWhite});
    std::vector<Colour> row(std::size_t(array->width));
    for (int y = 0; y < array->height; ++y) {
        if (!sink.WantsRow(y))
            continue;
        // Each place is overwritten, so one buffer serves all rows.
        for (int x = 0; x < array->width; ++x)
            row[std::size_t(x)] = frame->ReadPixel(x, y) ? clBlack : clWhite;
        sink.TakeRow(y, row.data(), 0, 1);
    }
    return {};
}

} // namespace rastrel
