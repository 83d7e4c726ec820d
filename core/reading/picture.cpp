#include "core/reading/picture.h"

#include <algorithm>
#include <cstring>

namespace rastrel {

std::uint8_t ChannelMask::Extract(std::uint32_t pixel) const
{
    if (bits == 0)
        return 0;
    // Scaled so that the largest value of any width is 255, rounding down.
    const std::uint64_t value = (pixel & mask) >> shift;
    const std::uint64_t maximum = (std::uint64_t(1) << bits) - 1;
    return std::uint8_t(value * 255 / maximum);
}

namespace {

// The marked indexes in order; the first index when none is marked, so that every read
// still finds a pixel.
std::vector<int> MarkedIndexes(const std::vector<bool>& marks, int size)
{
    std::vector<int> kept;
    for (int i = 0; i < size; ++i)
        if (std::size_t(i) < marks.size() && marks[std::size_t(i)])
            kept.push_back(i);
    if (kept.empty())
        kept.push_back(0);
    return kept;
}

// For each of `size` indexes, the position in `kept` of the nearest kept index (the lower
// one when two are as near).
std::shared_ptr<const std::vector<int>> NearestKept(const std::vector<int>& kept, int size)
{
    auto map = std::make_shared<std::vector<int>>(std::size_t(size));
    std::size_t k = 0;
    for (int i = 0; i < size; ++i) {
        while (k + 1 < kept.size() && kept[k + 1] <= i)
            ++k;
        std::size_t nearest = k;
        if (kept[k] < i && k + 1 < kept.size() && kept[k + 1] - i < i - kept[k])
            nearest = k + 1;
        (*map)[std::size_t(i)] = int(nearest);
    }
    return map;
}

// Copies whole-byte pixels of the given columns side by side; the size is fixed at compile
// time so that each copy is a plain load and store.
template <std::size_t Bytes>
void GatherPixels(const std::uint8_t* raw, const std::vector<int>& columns, std::uint8_t* out)
{
    for (int column : columns) {
        std::memcpy(out, raw + std::size_t(column) * Bytes, Bytes);
        out += Bytes;
    }
}

} // namespace

Picture::Picture(std::shared_ptr<const ByteSource> bytes, const PixelLayout& layout, const Palette& palette)
    : Picture(std::move(bytes), layout, palette,
              (std::uint64_t(layout.width) * std::uint64_t(layout.bitsPerPixel) + 7) / 8, nullptr, nullptr)
{
}

Picture::Picture(std::shared_ptr<const ByteSource> bytes, const PixelLayout& layout, const Palette& palette,
                 std::uint64_t rowBytes, IndexMap rows, IndexMap columns)
    : bytes_(std::move(bytes)), layout_(layout), palette_(palette), rowBytes_(rowBytes), rows_(std::move(rows)),
      columns_(std::move(columns))
{
}

const std::uint8_t* Picture::RawRow(int y) const
{
    const int row = rows_ ? (*rows_)[std::size_t(y)] : y;
    const std::uint64_t stored = layout_.topDown ? std::uint64_t(row) : std::uint64_t(layout_.height - 1 - row);
    const std::uint64_t offset = layout_.dataOffset + stored * layout_.stride;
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
    return StoredIndexAt(raw, StoredColumn(x));
}

std::uint8_t Picture::StoredIndexAt(const std::uint8_t* raw, int column) const
{
    switch (layout_.bitsPerPixel) {
    case 1:
        return (raw[column >> 3] >> (7 - (column & 7))) & 1;
    case 4:
        return (raw[column >> 1] >> ((column & 1) ? 0 : 4)) & 0x0F;
    case 8:
        return raw[column];
    default:
        return 0;
    }
}

Colour Picture::ColourAt(const std::uint8_t* raw, int x) const
{
    const int column = StoredColumn(x);
    switch (layout_.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        return palette_[StoredIndexAt(raw, column)];
    case 16: {
        const std::uint8_t* p = raw + 2 * std::size_t(column);
        const std::uint32_t pixel = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
        return MakeColour(layout_.channels[0].Extract(pixel), layout_.channels[1].Extract(pixel),
                          layout_.channels[2].Extract(pixel));
    }
    case 24: {
        const std::uint8_t* p = raw + 3 * std::size_t(column);
        return MakeColour(p[2], p[1], p[0]);
    }
    case 32: {
        const std::uint8_t* p = raw + 4 * std::size_t(column);
        const std::uint32_t pixel = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                                    (std::uint32_t(p[3]) << 24);
        return MakeColour(layout_.channels[0].Extract(pixel), layout_.channels[1].Extract(pixel),
                          layout_.channels[2].Extract(pixel));
    }
    default:
        return clBlack;
    }
}

void Picture::ColoursAt(const std::uint8_t* raw, const std::vector<int>& columns, Colour* out) const
{
    // The whole-byte kinds are read in place; the others go through ColourAt.
    switch (layout_.bitsPerPixel) {
    case 8:
        for (std::size_t i = 0; i < columns.size(); ++i)
            out[i] = palette_[raw[StoredColumn(columns[i])]];
        return;
    case 24:
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::uint8_t* p = raw + 3 * std::size_t(StoredColumn(columns[i]));
            out[i] = MakeColour(p[2], p[1], p[0]);
        }
        return;
    default:
        for (std::size_t i = 0; i < columns.size(); ++i)
            out[i] = ColourAt(raw, columns[i]);
        return;
    }
}

int Picture::NextColumnWithIndex(const std::uint8_t* raw, std::uint8_t index, int from) const
{
    const int width = layout_.width;
    int x = std::max(from, 0);
    if (layout_.bitsPerPixel != 1 || columns_) {
        while (x < width && IndexAt(raw, x) != index)
            ++x;
        return std::min(x, width);
    }
    // Eight pixels a byte: a byte of the other index only is passed over whole.
    const std::uint8_t none = index ? 0x00 : 0xFF;
    while (x < width) {
        if ((x & 7) == 0 && raw[x >> 3] == none) {
            x += 8;
            continue;
        }
        if (((raw[x >> 3] >> (7 - (x & 7))) & 1) == index)
            return x;
        ++x;
    }
    return width;
}

template <typename Visit>
void Picture::VisitRows(const std::vector<int>& rows, Visit visit) const
{
    if (bytes_->Data() || rows_) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            visit(i, RawRow(rows[i]));
        return;
    }
    // Rows from a file, in the order they are stored: rows that lie close together (less than
    // 64 kB apart) are read in one block of up to a megabyte, skipped rows and all, since a
    // read from the page cache costs less than another seek and read.
    constexpr std::uint64_t kLargestGap = 64 << 10, kLargestBlock = 1 << 20;
    const std::uint64_t stride = layout_.stride;
    auto stored = [this](int y) { return std::uint64_t(layout_.topDown ? y : layout_.height - 1 - y); };
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return stored(rows[a]) < stored(rows[b]); });
    std::vector<std::uint8_t> block;
    for (std::size_t first = 0; first < order.size();) {
        const std::uint64_t start = stored(rows[order[first]]);
        std::size_t end = first + 1;
        while (end < order.size()) {
            const std::uint64_t next = stored(rows[order[end]]);
            const std::uint64_t previous = stored(rows[order[end - 1]]);
            if ((next - previous) * stride > kLargestGap + stride ||
                (next - start) * stride + rowBytes_ > kLargestBlock)
                break;
            ++end;
        }
        const std::size_t bytes = std::size_t((stored(rows[order[end - 1]]) - start) * stride + rowBytes_);
        block.resize(bytes);
        const std::size_t got = bytes_->ReadAt(layout_.dataOffset + start * stride, block.data(), bytes);
        // A file that shrank after it was checked reads as zero bytes, never as stale memory.
        std::fill(block.begin() + std::ptrdiff_t(got), block.end(), std::uint8_t(0));
        for (std::size_t k = first; k < end; ++k)
            visit(order[k], block.data() + std::size_t((stored(rows[order[k]]) - start) * stride));
        first = end;
    }
}

Picture Picture::Detached() const
{
    if (bytes_->Data())
        return *this;
    // Copy the rows top first into one block, so the copy is a plain top-down layout.
    std::vector<std::uint8_t> copy(std::size_t(rowBytes_) * std::size_t(layout_.height));
    std::vector<int> rows(std::size_t(layout_.height));
    for (int y = 0; y < layout_.height; ++y)
        rows[std::size_t(y)] = y;
    VisitRows(rows, [&](std::size_t y, const std::uint8_t* raw) {
        std::memcpy(copy.data() + y * rowBytes_, raw, rowBytes_);
    });
    PixelLayout layout = layout_;
    layout.topDown = true;
    layout.dataOffset = 0;
    layout.stride = rowBytes_;
    return Picture(std::make_shared<MemorySource>(std::move(copy)), layout, palette_);
}

Picture Picture::KeepOnly(const std::vector<bool>& columns, const std::vector<bool>& rows) const
{
    const std::vector<int> keptRows = MarkedIndexes(rows, layout_.height);
    const std::vector<int> keptColumns = MarkedIndexes(columns, layout_.width);
    const int bits = layout_.bitsPerPixel;
    const std::uint64_t keptRowBytes = (std::uint64_t(keptColumns.size()) * std::uint64_t(bits) + 7) / 8;
    std::vector<std::uint8_t> store(std::size_t(keptRowBytes) * keptRows.size(), 0);

    // Where the kept columns lie in this picture's own store (it may itself be a kept copy).
    std::vector<int> sourceColumns(keptColumns.size());
    for (std::size_t j = 0; j < keptColumns.size(); ++j)
        sourceColumns[j] = StoredColumn(keptColumns[j]);
    VisitRows(keptRows, [&](std::size_t r, const std::uint8_t* raw) {
        std::uint8_t* out = store.data() + r * std::size_t(keptRowBytes);
        switch (bits) {
        case 1:
            for (std::size_t j = 0; j < sourceColumns.size(); ++j)
                if (StoredIndexAt(raw, sourceColumns[j]))
                    out[j >> 3] = std::uint8_t(out[j >> 3] | (0x80 >> (j & 7)));
            break;
        case 4:
            for (std::size_t j = 0; j < sourceColumns.size(); ++j) {
                const std::uint8_t index = StoredIndexAt(raw, sourceColumns[j]);
                out[j >> 1] = std::uint8_t(out[j >> 1] | ((j & 1) ? index : index << 4));
            }
            break;
        case 8:
            GatherPixels<1>(raw, sourceColumns, out);
            break;
        case 16:
            GatherPixels<2>(raw, sourceColumns, out);
            break;
        case 24:
            GatherPixels<3>(raw, sourceColumns, out);
            break;
        default:
            GatherPixels<4>(raw, sourceColumns, out);
            break;
        }
    });

    PixelLayout layout = layout_;
    layout.topDown = true;
    layout.dataOffset = 0;
    layout.stride = keptRowBytes;
    return Picture(std::make_shared<MemorySource>(std::move(store)), layout, palette_, keptRowBytes,
                   NearestKept(keptRows, layout_.height), NearestKept(keptColumns, layout_.width));
}

std::uint64_t Picture::HeldBytes() const
{
    return bytes_->Data() ? bytes_->Size() : 0;
}

} // namespace rastrel
