/*
 * Turns a portable bitmap into rows of black and white pixels for a sink. The magic selects the
 * packed or the text form, then HeaderScanner walks the header from one running offset, and only a
 * size that passes the checks reaches sink.Begin. After that a packed row is found by arithmetic
 * and can be skipped unread, while a text raster goes on moving the scanner, so its pixels must be
 * consumed in order.
 */
#include "core/reading/pbm_reader.h"

#include <vector>

namespace rastrel {

namespace {

constexpr const char* kKind = "PBM";

// The header's fields: whitespace and "#" comments (to the end of their line) between them.
class HeaderScanner {
public:
    explicit HeaderScanner(const ByteSource& bytes) : bytes_(bytes) {}

    // A decimal number after whitespace and comments; false when there is none.
    bool Number(std::uint64_t& value)
    {
        SkipSpace();
        int c = Peek();
        if (c < '0' || c > '9')
            return false;
        value = 0;
        while (c >= '0' && c <= '9') {
            // Tested before each multiplication, so a long run of digits stops here instead of
            // wrapping round to a small, plausible size.
            if (value > kMaxPictureSide * 10)
                return false; // far beyond any side: refused as not a size
            value = value * 10 + std::uint64_t(c - '0');
            ++offset_;
            c = Peek();
        }
        return true;
    }
    // The one whitespace character that ends the header of a binary raster.
    bool EndOfHeader()
    {
        const int c = Peek();
        // Exactly one character is consumed, because the next byte already belongs to the pixels
        // and may itself have the value of a blank.
        ++offset_;
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    // The next 0 or 1 of a plain raster, or -1.
    int PlainBit()
    {
        SkipSpace();
        const int c = Peek();
        if (c != '0' && c != '1')
            return -1;
        ++offset_;
        return c - '0';
    }
    std::uint64_t Offset() const { return offset_; }
    void Skip(std::uint64_t count) { offset_ += count; }
    int Peek() const
    {
        std::uint8_t c = 0;
        return bytes_.ReadAt(offset_, &c, 1) == 1 ? c : -1;
    }

private:
    void SkipSpace()
    {
        for (;;) {
            const int c = Peek();
            if (c == '#') {
                // Stops at the line end without consuming it; the outer loop then takes it as
                // whitespace. The -1 test ends a comment that runs to the end of the file.
                while (Peek() != '\n' && Peek() != '\r' && Peek() != -1)
                    ++offset_;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                ++offset_;
            } else {
                return;
            }
        }
    }

    const ByteSource& bytes_;
    std::uint64_t offset_ = 0;
};

} // namespace

Status ReadPbm(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes)
{
    std::uint8_t magic[2] = {};
    if (bytes.ReadAt(0, magic, 2) != 2 || magic[0] != 'P' || (magic[1] != '4' && magic[1] != '1'))
        return Error::NotValid(kKind, "it does not begin with P4 or P1");
    const bool binary = magic[1] == '4';
    HeaderScanner scanner(bytes);
    scanner.Skip(2);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    if (!scanner.Number(width) || !scanner.Number(height))
        return Error::NotValid(kKind, scanner.Peek() == -1 ? kEndsTooEarly : "its size is not two numbers");
    if (width == 0 || height == 0)
        return Error::NotValid(kKind, "it has no pixels");
    const Result<CheckedSize> size = CheckPicture(PictureHeader{kKind, width, height, 1}, maxBytes);
    if (!size)
        return size.Failure();
    // Packed rows end on a whole byte: a width of 10 gives 17 / 8 = 2 bytes, and the last 6 bits
    // are ignored.
    const std::uint64_t rowBytes = (width + 7) / 8;
    if (binary) {
        if (!scanner.EndOfHeader())
            return Error::NotValid(kKind, "its size is not followed by one blank");
        // Checked before Begin, so a packed file that is too short is refused before the sink has
        // received anything.
        if (bytes.Size() < scanner.Offset() + rowBytes * height)
            return Error::NotValid(kKind, kEndsTooEarly);
    }

    sink.Begin(*size, TwoColours{clBlack, clWhite});
    std::vector<std::uint8_t> packed(std::size_t(rowBytes), 0);
    std::vector<Colour> row(std::size_t(width), clWhite);
    for (std::uint64_t y = 0; y < height; ++y) {
        if (binary) {
            const std::uint64_t at = scanner.Offset() + y * rowBytes;
            if (!sink.WantsRow(int(y)))
                continue;
            if (bytes.ReadAt(at, packed.data(), packed.size()) != packed.size())
                return Error::NotValid(kKind, kEndsTooEarly);
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 7 - 2 =
            // 5.
            for (std::uint64_t x = 0; x < width; ++x)
                row[std::size_t(x)] = (packed[std::size_t(x / 8)] >> (7 - x % 8)) & 1u ? clBlack : clWhite;
        } else {
            // A plain raster has no fixed row length: every row is read to find the next.
            for (std::uint64_t x = 0; x < width; ++x) {
                const int bit = scanner.PlainBit();
                // PlainBit leaves the offset on the character it refused, so Peek can tell the end
                // of the file from a wrong character.
                if (bit < 0)
                    return Error::NotValid(kKind, scanner.Peek() == -1 ? kEndsTooEarly : "its pixels are not 0 or 1");
                row[std::size_t(x)] = bit ? clBlack : clWhite;
            }
            if (!sink.WantsRow(int(y)))
                continue;
        }
        // The same buffer is refilled for later rows, so these pixels hold only until the next one
        // is decoded.
        sink.TakeRow(int(y), row.data(), 0, 1);
    }
    return {};
}

} // namespace rastrel
