// Windows bitmap reader. Every size is checked in 64 bits before it is used, every read is
// checked against the bytes that are there, and anything the header promises but the file
// does not hold is refused, so that no file can make the reader overrun, hang or allocate
// beyond kMaxPictureBytes.
#include "core/reading/bmp_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "core/platform/file_names.h"
#include "core/reading/load_messages.h"

namespace rastrel {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;   // OS/2 1.x: 16-bit sizes, 3-byte colours
constexpr std::uint32_t kInfoHeaderSize = 40;   // Windows 3 and later: 4-byte colours
constexpr std::uint32_t kOs2v2HeaderSize = 64;  // OS/2 2.x: compressions 3 and 4 mean other things
constexpr std::uint32_t kLongestHeaderRead = 124;
// A paletted picture uses at most 256 colours: a count above this in its header is corruption,
// refused whatever the file's length. Other pictures' counts are only display hints.
constexpr std::uint64_t kMaxColourEntries = 65536;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

PictureLoad Fail(std::string message)
{
    PictureLoad result;
    result.error = std::move(message);
    return result;
}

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

bool MakeChannels(const std::uint32_t (&masks)[3], int bitsPerPixel, std::array<ChannelMask, 3>& channels)
{
    if ((masks[0] | masks[1] | masks[2]) == 0)
        return false;
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2]))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!MakeChannel(masks[i], bitsPerPixel, channels[std::size_t(i)]))
            return false;
    return true;
}

// Sequential reads over a source, a chunk at a time, for run-length data.
class StreamReader {
public:
    StreamReader(const ByteSource& source, std::uint64_t offset) : source_(source), offset_(offset) {}
    bool Next(std::uint8_t& byte)
    {
        if (position_ == filled_) {
            position_ = 0;
            filled_ = source_.ReadAt(offset_, buffer_.data(), buffer_.size());
            offset_ += filled_;
            if (filled_ == 0)
                return false;
        }
        byte = buffer_[position_++];
        return true;
    }

private:
    const ByteSource& source_;
    std::uint64_t offset_;
    std::array<std::uint8_t, 4096> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
};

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
    StreamReader in(source, offset);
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
                in.Next(byte);
            x = std::min<std::int64_t>(x, width);
        }
    }
    return result;
}

// Whether the pixel data that a picture would hold (rows without their padding, or one
// byte a pixel once run-length data is expanded) stays within `maxBytes`.
bool FitsInMemory(std::uint64_t width, std::uint64_t height, int bitsPerPixel, std::uint64_t maxBytes)
{
    const std::uint64_t rowBytes = (width * std::uint64_t(bitsPerPixel) + 7) / 8;
    return rowBytes <= maxBytes / height;
}

} // namespace

PictureLoad DecodeBitmap(std::shared_ptr<const ByteSource> bytes, std::uint64_t maxBytes)
{
    const ByteSource& source = *bytes;
    const std::uint64_t fileSize = source.Size();
    if (fileSize == 0) // nothing that could be a bitmap, rather than one cut short
        return Fail(kBitmapNotValid);

    std::uint8_t fileHeader[kFileHeaderSize];
    if (source.ReadAt(0, fileHeader, sizeof fileHeader) != sizeof fileHeader)
        return Fail(kStreamReadError);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return Fail(kBitmapNotValid);
    const std::uint64_t pixelOffset = U32(fileHeader + 10);

    std::uint8_t header[kLongestHeaderRead] = {};
    if (source.ReadAt(kFileHeaderSize, header, 4) != 4)
        return Fail(kStreamReadError);
    const std::uint32_t headerSize = U32(header);
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)
        return Fail(kBitmapNotValid);
    if (kFileHeaderSize + headerSize > fileSize)
        return Fail(kStreamReadError);
    const std::size_t headerRead = std::min(headerSize, kLongestHeaderRead);
    if (source.ReadAt(kFileHeaderSize, header, headerRead) != headerRead)
        return Fail(kStreamReadError);

    const bool core = headerSize == kCoreHeaderSize;
    std::int64_t width, height;
    int planes, bitsPerPixel;
    std::uint32_t compression = kRgb, colorsUsed = 0;
    if (core) {
        width = U16(header + 4);
        height = U16(header + 6);
        planes = U16(header + 8);
        bitsPerPixel = U16(header + 10);
    } else {
        width = std::int32_t(U32(header + 4));
        height = std::int32_t(U32(header + 8));
        planes = U16(header + 12);
        bitsPerPixel = U16(header + 14);
        compression = U32(header + 16);
        colorsUsed = U32(header + 32);
    }
    if (planes != 1)
        return Fail(kBitmapNotValid);

    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        return Fail(kBitmapNotValid);
    }
    const bool rle = compression == kRle8 || compression == kRle4;
    switch (compression) {
    case kRgb:
        break;
    case kRle8:
        if (bitsPerPixel != 8)
            return Fail(kBitmapNotValid);
        break;
    case kRle4:
        if (bitsPerPixel != 4)
            return Fail(kBitmapNotValid);
        break;
    case kBitFields:
        // OS/2 2.x uses 3 for Huffman coding, which we do not read.
        if ((bitsPerPixel != 16 && bitsPerPixel != 32) || headerSize == kOs2v2HeaderSize)
            return Fail(kBitmapNotValid);
        break;
    default: // JPEG, PNG, alpha bit fields, OS/2 RLE24, unknown
        return Fail(kBitmapNotValid);
    }

    const bool topDown = height < 0;
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min() || (topDown && rle))
        return Fail(kBitmapNotValid);
    if (topDown)
        height = -height;
    // The side limit too, which a one-bit line passes the byte limit under: the sampler keeps
    // a few bytes for every source column and row.
    if (std::uint64_t(width) > kMaxPictureSide || std::uint64_t(height) > kMaxPictureSide ||
        !FitsInMemory(std::uint64_t(width), std::uint64_t(height), rle ? 8 : bitsPerPixel, maxBytes))
        return Fail(OutOfMemoryMessage());

    PixelLayout layout;
    layout.width = int(width);
    layout.height = int(height);
    layout.bitsPerPixel = bitsPerPixel;
    layout.topDown = topDown;

    std::uint64_t tableStart = kFileHeaderSize + headerSize;
    if (bitsPerPixel == 16 || bitsPerPixel == 32) {
        std::uint32_t masks[3];
        if (compression == kBitFields) {
            if (headerSize == kInfoHeaderSize) {
                std::uint8_t maskBytes[12];
                if (source.ReadAt(tableStart, maskBytes, sizeof maskBytes) != sizeof maskBytes)
                    return Fail(kStreamReadError);
                tableStart += sizeof maskBytes;
                for (int i = 0; i < 3; ++i)
                    masks[i] = U32(maskBytes + 4 * i);
            } else {
                for (int i = 0; i < 3; ++i)
                    masks[i] = U32(header + 40 + 4 * i);
            }
        } else if (bitsPerPixel == 16) {
            masks[0] = 0x7C00; masks[1] = 0x03E0; masks[2] = 0x001F;
        } else {
            masks[0] = 0x00FF0000; masks[1] = 0x0000FF00; masks[2] = 0x000000FF;
        }
        if (!MakeChannels(masks, bitsPerPixel, layout.channels))
            return Fail(kBitmapNotValid);
    }

    // The colour table: what the header declares (a paletted picture without a count has
    // the full 2, 16 or 256), cut short where the pixel data begins. Only the part before the
    // pixel data must be in the file, so the same layout loads whatever the file's length.
    const bool paletted = bitsPerPixel <= 8;
    const std::uint64_t entrySize = core ? 3 : 4;
    const std::uint64_t maxEntries = paletted ? std::uint64_t(1) << bitsPerPixel : 0;
    const std::uint64_t declared = colorsUsed ? colorsUsed : maxEntries;
    if (paletted && declared > kMaxColourEntries)
        return Fail(kStreamReadError);
    std::uint64_t tableEnd = tableStart + declared * entrySize;
    if (pixelOffset >= tableStart)
        tableEnd = std::min(tableEnd, pixelOffset);
    if (tableEnd > fileSize)
        return Fail(kStreamReadError);

    // The pixel data may follow the tables after a gap, but never overlaps the headers.
    if (pixelOffset < tableStart || pixelOffset > fileSize)
        return Fail(kBitmapNotValid);
    layout.dataOffset = pixelOffset;

    Picture::Palette palette{}; // indexes past the table's end read as black
    if (paletted) {
        const std::uint64_t entries =
            std::min({declared, maxEntries, (pixelOffset - tableStart) / entrySize});
        std::uint8_t table[256 * 4];
        const std::size_t tableBytes = std::size_t(entries * entrySize);
        if (source.ReadAt(tableStart, table, tableBytes) != tableBytes)
            return Fail(kStreamReadError);
        for (std::size_t i = 0; i < entries; ++i) {
            const std::uint8_t* e = table + i * entrySize;
            palette[i] = MakeColour(e[2], e[1], e[0]);
        }
    }

    if (rle) {
        std::shared_ptr<MemorySource> indexes =
            ExpandRunLength(source, pixelOffset, layout.width, layout.height, compression == kRle4);
        if (!indexes)
            return Fail(OutOfMemoryMessage());
        layout.bitsPerPixel = 8;
        layout.topDown = true;
        layout.dataOffset = 0;
        layout.stride = std::uint64_t(layout.width);
        PictureLoad result;
        result.picture.emplace(std::move(indexes), layout, palette);
        return result;
    }

    // Rows are padded to 4 bytes: stride = ((width * bpp + 31) / 32) * 4. The last row may
    // lack its padding; anything shorter is a truncated file.
    layout.stride = (std::uint64_t(width) * std::uint64_t(bitsPerPixel) + 31) / 32 * 4;
    const std::uint64_t lastRow = (std::uint64_t(width) * std::uint64_t(bitsPerPixel) + 7) / 8;
    if (layout.stride * std::uint64_t(height - 1) + lastRow > fileSize - pixelOffset)
        return Fail(kBitmapNotValid);

    PictureLoad result;
    result.picture.emplace(std::move(bytes), layout, palette);
    return result;
}

PictureLoad LoadPictureFile(const std::filesystem::path& path, PictureStorage storage)
{
    const std::string extension = ExtensionOf(path);
    if (!EqualsIgnoringCase(extension, "bmp"))
        return Fail(UnknownExtensionMessage(extension));

    Result<std::shared_ptr<FileSource>> file = FileSource::Open(path);
    if (!file)
        return Fail(ErrorText(file.Failure()));
    PictureLoad result = DecodeBitmap(*file);
    if (result && storage == PictureStorage::InMemory)
        result.picture = result.picture->Detached();
    return result;
}

} // namespace rastrel
