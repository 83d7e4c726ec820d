// Windows bitmap reader. Every size is checked in 64 bits before it is used, every read is
// checked against the bytes that are there, and anything the header promises but the file
// does not hold is refused, so that no file can make the reader overrun, hang or allocate
// beyond kMaxPictureBytes.
//
// The decoder goes in stages, each refusing what it finds wrong before the next begins: the
// file header, the info header (in whichever version the file has), the pixel format, the
// picture's size, the channel masks, the colour table and the pixel data, stored or
// run-length. The order of the checks decides which message a damaged file gets.
#include "core/reading/bmp_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/reading/byte_stream.h"

namespace rastrel {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
// The info header's versions, told apart by the size each declares first.
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte colours
constexpr std::uint32_t kInfoHeaderSize = 40;  // Windows 3 and later: 4-byte colours
constexpr std::uint32_t kOs2v2HeaderSize = 64; // OS/2 2.x: compressions 3 and 4 mean other things
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124; // the longest: no more of a header is ever read
// A paletted picture uses at most 256 colours: a count above this in its header is corruption,
// refused whatever the file's length. Other pictures' counts are only display hints.
constexpr std::uint64_t kMaxColourEntries = 65536;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

using Masks = std::array<std::uint32_t, 3>; // red, green, blue

std::uint16_t U16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

Error NotValid()
{
    return Error(ErrorCode::BitmapNotValid);
}
Error CutShort()
{
    return Error(ErrorCode::StreamRead);
}
Error TooLarge()
{
    return Error(ErrorCode::OutOfMemory);
}

bool IsRunLength(std::uint32_t compression)
{
    return compression == kRle8 || compression == kRle4;
}

// ---- The file header: the signature and where the pixel data begins.

struct FileHeader {
    std::uint64_t pixelOffset;
};

Result<FileHeader> ReadFileHeader(const ByteSource& source, std::uint64_t fileSize)
{
    if (fileSize == 0) // nothing that could be a bitmap, rather than one cut short
        return NotValid();
    std::uint8_t bytes[kFileHeaderSize];
    if (source.ReadAt(0, bytes, sizeof bytes) != sizeof bytes)
        return CutShort();
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return NotValid();
    return FileHeader{U32(bytes + 10)};
}

// ---- The info header: one struct a version, each turned into the one description that the
// later stages read.

struct BitmapHeader {
    std::uint32_t size; // as declared: the colour table follows
    std::int64_t width;
    std::int64_t height; // negative when rows are stored top down
    int planes;
    int bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t colorsUsed;   // 0: as many as the depth allows
    std::uint64_t entrySize;    // bytes of one colour table entry
    std::optional<Masks> masks; // bit-field masks held in the header itself
};

// OS/2 1.x, 12 bytes.
struct CoreHeader {
    std::uint16_t width, height, planes, bitCount;

    static CoreHeader Parse(const std::uint8_t* p) { return {U16(p + 4), U16(p + 6), U16(p + 8), U16(p + 10)}; }
    BitmapHeader Describe() const { return {kCoreHeaderSize, width, height, planes, bitCount, kRgb, 0, 3, {}}; }
};

// Windows 3, 40 bytes, and the start of every later version. Bit-field masks follow it.
struct InfoHeader {
    std::int32_t width, height;
    std::uint16_t planes, bitCount;
    std::uint32_t compression, colorsUsed;

    static InfoHeader Parse(const std::uint8_t* p)
    {
        return {std::int32_t(U32(p + 4)), std::int32_t(U32(p + 8)), U16(p + 12), U16(p + 14), U32(p + 16), U32(p + 32)};
    }
    BitmapHeader Describe(std::uint32_t size) const
    {
        return {size, width, height, planes, bitCount, compression, colorsUsed, 4, {}};
    }
};

// OS/2 2.x, 64 bytes: the info header, then halftoning and units that change no pixel.
struct Os2v2Header {
    InfoHeader info;

    static Os2v2Header Parse(const std::uint8_t* p) { return {InfoHeader::Parse(p)}; }
    BitmapHeader Describe() const { return info.Describe(kOs2v2HeaderSize); }
};

// Windows v2 (52 bytes) and v3 (56, an alpha mask after them, unused): the info header with
// the bit-field masks inside. Sizes that no version has are read this way, as far as they go.
struct MaskedHeader {
    InfoHeader info;
    Masks masks;

    static MaskedHeader Parse(const std::uint8_t* p)
    {
        return {InfoHeader::Parse(p), {U32(p + 40), U32(p + 44), U32(p + 48)}};
    }
    BitmapHeader Describe(std::uint32_t size) const
    {
        BitmapHeader header = info.Describe(size);
        header.masks = masks;
        return header;
    }
};

// Windows v4, 108 bytes: v3, then a colour space with its end points and gamma, which a
// picture cut to one bit has no use for.
struct V4Header {
    MaskedHeader masked;

    static V4Header Parse(const std::uint8_t* p) { return {MaskedHeader::Parse(p)}; }
    BitmapHeader Describe() const { return masked.Describe(kV4HeaderSize); }
};

// Windows v5, 124 bytes: v4, then a rendering intent and a colour profile, unused too. A
// longer header is read as one, the rest of it skipped.
struct V5Header {
    V4Header v4;

    static V5Header Parse(const std::uint8_t* p) { return {V4Header::Parse(p)}; }
    BitmapHeader Describe(std::uint32_t size) const
    {
        BitmapHeader header = v4.Describe();
        header.size = size;
        return header;
    }
};

Result<BitmapHeader> ReadInfoHeader(const ByteSource& source, std::uint64_t fileSize)
{
    std::uint8_t bytes[kV5HeaderSize] = {}; // a shorter header reads as zeros past its end
    if (source.ReadAt(kFileHeaderSize, bytes, 4) != 4)
        return CutShort();
    const std::uint32_t size = U32(bytes);
    if (size != kCoreHeaderSize && size < kInfoHeaderSize)
        return NotValid();
    if (kFileHeaderSize + size > fileSize)
        return CutShort();
    const std::size_t read = std::min(size, kV5HeaderSize);
    if (source.ReadAt(kFileHeaderSize, bytes, read) != read)
        return CutShort();

    switch (size) {
    case kCoreHeaderSize:
        return CoreHeader::Parse(bytes).Describe();
    case kInfoHeaderSize:
        return InfoHeader::Parse(bytes).Describe(size);
    case kOs2v2HeaderSize:
        return Os2v2Header::Parse(bytes).Describe();
    case kV4HeaderSize:
        return V4Header::Parse(bytes).Describe();
    default:
        if (size >= kV5HeaderSize)
            return V5Header::Parse(bytes).Describe(size);
        return MaskedHeader::Parse(bytes).Describe(size);
    }
}

// ---- The pixel format: the depths and compressions we read.

Status CheckPixelFormat(const BitmapHeader& header)
{
    if (header.planes != 1)
        return NotValid();
    switch (header.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return NotValid();
    }
    switch (header.compression) {
    case kRgb:
        return {};
    case kRle8:
        return header.bitsPerPixel == 8 ? Status() : NotValid();
    case kRle4:
        return header.bitsPerPixel == 4 ? Status() : NotValid();
    case kBitFields:
        // OS/2 2.x uses 3 for Huffman coding, which we do not read.
        if ((header.bitsPerPixel != 16 && header.bitsPerPixel != 32) || header.size == kOs2v2HeaderSize)
            return NotValid();
        return {};
    default: // JPEG, PNG, alpha bit fields, OS/2 RLE24, unknown
        return NotValid();
    }
}

// ---- The picture's size: within the limits before anything is allocated.

Result<PixelLayout> SizeOfPicture(const BitmapHeader& header, std::uint64_t maxBytes)
{
    const bool rle = IsRunLength(header.compression);
    const std::int64_t width = header.width;
    std::int64_t height = header.height;
    const bool topDown = height < 0;
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min() || (topDown && rle))
        return NotValid();
    if (topDown)
        height = -height;
    // Held as stored, or at a byte a pixel once run-length data is expanded. The window has
    // always called a bitmap past the limits out of memory.
    const PictureHeader held{"BMP", std::uint64_t(width), std::uint64_t(height),
                             std::uint64_t(rle ? 8 : header.bitsPerPixel)};
    if (!CheckPicture(held, maxBytes))
        return TooLarge();

    PixelLayout layout;
    layout.width = int(width);
    layout.height = int(height);
    layout.bitsPerPixel = header.bitsPerPixel;
    layout.topDown = topDown;
    return layout;
}

// ---- The channels of 16- and 32-bit pixels.

int CountTrailingZeros(std::uint32_t v)
{
    int n = 0;
    while (v && !(v & 1u)) {
        v >>= 1;
        ++n;
    }
    return n;
}

int CountBits(std::uint32_t v)
{
    int n = 0;
    for (; v; v &= v - 1)
        ++n;
    return n;
}

// A mask must be one run of set bits inside the pixel; an empty mask gives a channel of 0.
bool MakeChannel(std::uint32_t mask, int bitsPerPixel, ChannelMask& channel)
{
    const std::uint64_t pixelMask = (std::uint64_t(1) << bitsPerPixel) - 1;
    if (mask & ~pixelMask)
        return false;
    channel.mask = mask;
    channel.shift = mask ? CountTrailingZeros(mask) : 0;
    channel.bits = CountBits(mask);
    const std::uint64_t run = std::uint64_t(mask) >> channel.shift;
    return (run & (run + 1)) == 0;
}

bool MakeChannels(const Masks& masks, int bitsPerPixel, std::array<ChannelMask, 3>& channels)
{
    if ((masks[0] | masks[1] | masks[2]) == 0)
        return false;
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2]))
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!MakeChannel(masks[i], bitsPerPixel, channels[i]))
            return false;
    return true;
}

// The masks of a bit-field picture (in its header, or just after a 40-byte one, where they
// move the colour table on), or the fixed 5-5-5 and 8-8-8 layouts of the others.
Status ReadChannels(const ByteSource& source, const BitmapHeader& header, std::uint64_t& tableStart,
                    std::array<ChannelMask, 3>& channels)
{
    if (header.bitsPerPixel != 16 && header.bitsPerPixel != 32)
        return {};
    Masks masks;
    if (header.compression == kBitFields) {
        if (header.masks) {
            masks = *header.masks;
        } else {
            std::uint8_t maskBytes[12];
            if (source.ReadAt(tableStart, maskBytes, sizeof maskBytes) != sizeof maskBytes)
                return CutShort();
            tableStart += sizeof maskBytes;
            for (std::size_t i = 0; i < 3; ++i)
                masks[i] = U32(maskBytes + 4 * i);
        }
    } else if (header.bitsPerPixel == 16) {
        masks = {0x7C00, 0x03E0, 0x001F};
    } else {
        masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    if (!MakeChannels(masks, header.bitsPerPixel, channels))
        return NotValid();
    return {};
}

// ---- The colour table: what the header declares (a paletted picture without a count has
// the full 2, 16 or 256), cut short where the pixel data begins. Only the part before the
// pixel data must be in the file, so the same layout loads whatever the file's length.

struct ColourTable {
    std::uint64_t start;
    std::uint64_t declared;   // entries
    std::uint64_t maxEntries; // what the depth can index; 0 for pictures without a palette
};

ColourTable TableOf(const BitmapHeader& header, std::uint64_t start)
{
    const bool paletted = header.bitsPerPixel <= 8;
    const std::uint64_t maxEntries = paletted ? std::uint64_t(1) << header.bitsPerPixel : 0;
    return {start, header.colorsUsed ? header.colorsUsed : maxEntries, maxEntries};
}

Status CheckColourTable(const ColourTable& table, const BitmapHeader& header, std::uint64_t pixelOffset,
                        std::uint64_t fileSize)
{
    if (table.maxEntries && table.declared > kMaxColourEntries)
        return CutShort();
    std::uint64_t tableEnd = table.start + table.declared * header.entrySize;
    if (pixelOffset >= table.start)
        tableEnd = std::min(tableEnd, pixelOffset);
    if (tableEnd > fileSize)
        return CutShort();
    return {};
}

// The pixel data may follow the tables after a gap, but never overlaps the headers.
Status CheckPixelOffset(const ColourTable& table, std::uint64_t pixelOffset, std::uint64_t fileSize)
{
    if (pixelOffset < table.start || pixelOffset > fileSize)
        return NotValid();
    return {};
}

Result<Picture::Palette> ReadPalette(const ByteSource& source, const ColourTable& table, const BitmapHeader& header,
                                     std::uint64_t pixelOffset)
{
    Picture::Palette palette{}; // indexes past the table's end read as black
    if (!table.maxEntries)
        return palette;
    const std::uint64_t entrySize = header.entrySize;
    const std::uint64_t entries = std::min({table.declared, table.maxEntries, (pixelOffset - table.start) / entrySize});
    std::uint8_t bytes[256 * 4];
    const std::size_t tableBytes = std::size_t(entries * entrySize);
    if (source.ReadAt(table.start, bytes, tableBytes) != tableBytes)
        return CutShort();
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t* e = bytes + i * entrySize;
        palette[i] = MakeColour(e[2], e[1], e[0]);
    }
    return palette;
}

// ---- The pixel data.

// Rows are padded to 4 bytes: stride = ((width * bpp + 31) / 32) * 4. The last row may
// lack its padding; anything shorter is a truncated file.
Status PlaceStoredRows(PixelLayout& layout, std::uint64_t pixelOffset, std::uint64_t fileSize)
{
    const std::uint64_t bits = std::uint64_t(layout.width) * std::uint64_t(layout.bitsPerPixel);
    layout.dataOffset = pixelOffset;
    layout.stride = (bits + 31) / 32 * 4;
    const std::uint64_t lastRow = (bits + 7) / 8;
    if (layout.stride * std::uint64_t(layout.height - 1) + lastRow > fileSize - pixelOffset)
        return NotValid();
    return {};
}

// Expands RLE8 or RLE4 data into top-down 8-bit indexes, width x height. Pixels that the
// codes skip, and rows the data never reaches, keep index 0. Runs are clipped at the row end
// (the whole command is still consumed); a move past the last row ends the picture.
//
// The block comes from calloc, whose untouched pages stay unmapped: a run-length bomb that
// claims a large size but holds little costs no real memory. Null when it cannot be had.
std::shared_ptr<MemorySource> ExpandRunLength(const ByteSource& source, std::uint64_t offset, int width, int height,
                                              bool fourBits)
{
    const std::size_t size = std::size_t(width) * std::size_t(height);
    auto* indexes = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (!indexes)
        return nullptr;
    std::shared_ptr<MemorySource> result = MemorySource::Adopt(indexes, size);
    ByteStream in(source);
    in.Skip(offset);
    std::int64_t x = 0;
    std::int64_t row = 0; // counted from the bottom, as the data stores rows
    auto put = [&](std::uint8_t index) {
        if (x < width)
            indexes[std::size_t(height - 1 - row) * std::size_t(width) + std::size_t(x)] = index;
        ++x;
    };
    std::uint8_t count = 0, value = 0;
    while (row < height && in.Next(count) && in.Next(value)) {
        if (count > 0) {
            for (int i = 0; i < count && x < width; ++i)
                put(fourBits ? std::uint8_t((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // move right and up
            std::uint8_t dx = 0, dy = 0;
            if (!in.Next(dx) || !in.Next(dy))
                break;
            x = std::min<std::int64_t>(x + dx, width);
            row += dy;
        } else { // absolute run of `value` pixels, padded to a 16-bit boundary
            const int pixels = value;
            const int bytes = fourBits ? (pixels + 1) / 2 : pixels;
            bool complete = true;
            std::uint8_t byte = 0;
            for (int i = 0; i < pixels; ++i) {
                if (!fourBits || (i & 1) == 0) {
                    if (!in.Next(byte)) {
                        complete = false;
                        break;
                    }
                }
                put(fourBits ? std::uint8_t((i & 1) ? (byte & 0x0F) : (byte >> 4)) : byte);
            }
            if (!complete)
                break;
            if (bytes & 1)
                in.Skip(1);
            x = std::min<std::int64_t>(x, width);
        }
    }
    return result;
}

// A run-length picture is held expanded, one palette index a byte, top row first.
Result<Picture> ExpandedPicture(const ByteSource& source, std::uint64_t pixelOffset, PixelLayout layout, bool fourBits,
                                const Picture::Palette& palette)
{
    std::shared_ptr<MemorySource> indexes = ExpandRunLength(source, pixelOffset, layout.width, layout.height, fourBits);
    if (!indexes)
        return TooLarge();
    layout.bitsPerPixel = 8;
    layout.topDown = true;
    layout.dataOffset = 0;
    layout.stride = std::uint64_t(layout.width);
    return Picture(std::move(indexes), layout, palette);
}

} // namespace

Result<Picture> DecodeBitmap(std::shared_ptr<const ByteSource> bytes, std::uint64_t maxBytes)
{
    const ByteSource& source = *bytes;
    const std::uint64_t fileSize = source.Size();
    const Result<FileHeader> file = ReadFileHeader(source, fileSize);
    if (!file)
        return file.Failure();
    const Result<BitmapHeader> header = ReadInfoHeader(source, fileSize);
    if (!header)
        return header.Failure();
    if (const Status format = CheckPixelFormat(*header); !format)
        return format.Failure();
    Result<PixelLayout> layout = SizeOfPicture(*header, maxBytes);
    if (!layout)
        return layout.Failure();

    std::uint64_t tableStart = kFileHeaderSize + header->size;
    if (const Status channels = ReadChannels(source, *header, tableStart, layout->channels); !channels)
        return channels.Failure();
    const std::uint64_t pixelOffset = file->pixelOffset;
    const ColourTable table = TableOf(*header, tableStart);
    if (const Status tableFits = CheckColourTable(table, *header, pixelOffset, fileSize); !tableFits)
        return tableFits.Failure();
    if (const Status offset = CheckPixelOffset(table, pixelOffset, fileSize); !offset)
        return offset.Failure();
    const Result<Picture::Palette> palette = ReadPalette(source, table, *header, pixelOffset);
    if (!palette)
        return palette.Failure();

    if (IsRunLength(header->compression))
        return ExpandedPicture(source, pixelOffset, *layout, header->compression == kRle4, *palette);
    if (const Status rows = PlaceStoredRows(*layout, pixelOffset, fileSize); !rows)
        return rows.Failure();
    return Picture(std::move(bytes), *layout, *palette);
}

} // namespace rastrel
