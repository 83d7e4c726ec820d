/*
 * Decodes single pixels from a bitmap's stored rows. RawRow finds a row's bytes, and IndexAt and
 * ColourAt take pixels out of them. When the bytes are not at hand in memory, RawRow reads into
 * one buffer, row_, so its pointer holds only until the next call on the same picture.
 */
#include "core/picture.h"

#include <algorithm>
#include <cstring>

namespace rastrel {

std::uint8_t ChannelMask::Extract(std::uint32_t pixel) const
{
    if (bits == 0)
        return 0;
    // Scaled so that the largest value of any width is 255, rounding down.
    const std::uint64_t value = (pixel & mask) >> shift;
    // Five bits have the maximum 31, so a value of 16 becomes 16 * 255 / 31 = 131.
    const std::uint64_t maximum = (std::uint64_t(1) << bits) - 1;
    return std::uint8_t(value * 255 / maximum);
}

// rowBytes_ counts only the bytes that pixels fill, rounded up: 10 one-bit pixels take 2. The step
// from row to row is the layout's stride.
Picture::Picture(std::shared_ptr<const ByteSource> bytes, const PixelLayout& layout, const Palette& palette)
    : bytes_(std::move(bytes)),
      layout_(layout),
      palette_(palette),
      rowBytes_((std::uint64_t(layout.width) * std::uint64_t(layout.bitsPerPixel) + 7) / 8)
{
}

const std::uint8_t* Picture::RawRow(int y) const
{
    // Bottom-up pictures store their last row first: with a height of 10, row 0 is stored row 9.
    const std::uint64_t stored = layout_.topDown ? std::uint64_t(y) : std::uint64_t(layout_.height - 1 - y);
    const std::uint64_t offset = layout_.dataOffset + stored * layout_.stride;
    // A row that runs past the end of the bytes in memory takes the buffered path below, which
    // zeroes what it could not read.
    if (const std::uint8_t* data = bytes_->Data(); data && offset + rowBytes_ <= bytes_->Size())
        return data + offset;
    row_.resize(rowBytes_);
    const std::size_t got = bytes_->ReadAt(offset, row_.data(), row_.size());
    // A file that shrank after it was checked reads as zero bytes, never as stale memory.
    std::fill(row_.begin() + std::ptrdiff_t(got), row_.end(), std::uint8_t(0));
    return row_.data();
}

std::uint8_t Picture::IndexAt(const std::uint8_t* raw, int x) const
{
    switch (layout_.bitsPerPixel) {
    case 1:
        // The leftmost pixel sits in the highest bit, so x = 10 is bit 5 of byte 1.
        return (raw[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (raw[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 8:
        return raw[x];
    default:
        return 0;
    }
}

Colour Picture::ColourAt(const std::uint8_t* raw, int x) const
{
    switch (layout_.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        return palette_[IndexAt(raw, x)];
    case 16: {
        const std::uint8_t* p = raw + 2 * std::size_t(x);
        // Put together lowest byte first, whatever the machine's own byte order or alignment.
        const std::uint32_t pixel = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
        return MakeColour(layout_.channels[0].Extract(pixel), layout_.channels[1].Extract(pixel),
                          layout_.channels[2].Extract(pixel));
    }
    case 24: {
        const std::uint8_t* p = raw + 3 * std::size_t(x);
        // The bytes are stored as blue, green, red.
        return MakeColour(p[2], p[1], p[0]);
    }
    case 32: {
        const std::uint8_t* p = raw + 4 * std::size_t(x);
        const std::uint32_t pixel = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                    (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
        return MakeColour(layout_.channels[0].Extract(pixel), layout_.channels[1].Extract(pixel),
                          layout_.channels[2].Extract(pixel));
    }
    default:
        return clBlack;
    }
}

Picture Picture::Detached() const
{
    if (bytes_->Data())
        return *this;
    // Copy the rows top first into one block, so the copy is a plain top-down layout.
    std::vector<std::uint8_t> copy(std::size_t(rowBytes_) * std::size_t(layout_.height));
    // Each row is copied out before the next RawRow call can overwrite the buffer.
    for (int y = 0; y < layout_.height; ++y)
        std::memcpy(copy.data() + std::size_t(y) * rowBytes_, RawRow(y), rowBytes_);
    PixelLayout layout = layout_;
    layout.topDown = true;
    layout.dataOffset = 0;
    // The copied rows follow each other without padding.
    layout.stride = rowBytes_;
    return Picture(std::make_shared<MemorySource>(std::move(copy)), layout, palette_);
}

} // namespace rastrel
