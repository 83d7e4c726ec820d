#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/platform/byte_source.h"
#include "core/frame/colour.h"

namespace rastrel {

// How one channel sits in a 16- or 32-bit pixel.
struct ChannelMask {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    std::uint8_t Extract(std::uint32_t pixel) const;
};

// Where and how the pixel rows of a decoded bitmap lie in its bytes.
struct PixelLayout {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // 1, 4, 8, 16, 24 or 32
    bool topDown = false; // row 0 of the data is the top row
    std::uint64_t dataOffset = 0;
    std::uint64_t stride = 0;              // bytes from one stored row to the next
    std::array<ChannelMask, 3> channels{}; // red, green, blue for 16 and 32 bits
};

// A loaded picture: Ws x Hs pixels whose rows are decoded only when they are read.
// Row 0 is the top row. Pictures of 1, 4 and 8 bits keep their palette indexes.
class Picture {
public:
    using Palette = std::array<Colour, 256>;

    Picture(std::shared_ptr<const ByteSource> bytes, const PixelLayout& layout, const Palette& palette);

    int Width() const { return layout_.width; }
    int Height() const { return layout_.height; }
    int BitsPerPixel() const { return layout_.bitsPerPixel; }
    bool IsOneBit() const { return layout_.bitsPerPixel == 1; }
    const Palette& Colours() const { return palette_; }

    // The stored bytes of row y (0 = top); valid until the next call.
    const std::uint8_t* RawRow(int y) const;
    // Palette index of pixel x of a raw row (pictures of up to 8 bits per pixel).
    std::uint8_t IndexAt(const std::uint8_t* raw, int x) const;
    Colour ColourAt(const std::uint8_t* raw, int x) const;
    // The colours of a raw row at the given columns: out[i] is the colour at columns[i].
    void ColoursAt(const std::uint8_t* raw, const std::vector<int>& columns, Colour* out) const;
    // The first x from `from` on of a raw row whose palette index is `index` (pictures of up
    // to 8 bits per pixel), or the width when there is none. Fast over long runs of a one-bit
    // picture without the index.
    int NextColumnWithIndex(const std::uint8_t* raw, std::uint8_t index, int from) const;

    // The same picture with every byte it needs copied into memory, so that it no longer
    // depends on the file it came from.
    Picture Detached() const;

    // A copy in memory that holds only the marked columns of the marked rows (one flag per
    // column and per row; at least one of each is kept). Reading a row or column that was
    // not kept gives the nearest kept one, so the copy answers exactly for the pixels kept.
    Picture KeepOnly(const std::vector<bool>& columns, const std::vector<bool>& rows) const;

    // Bytes of pixel data this picture holds in memory; 0 when its rows are read from a file.
    std::uint64_t HeldBytes() const;

private:
    // Where each row or column of the picture lies in the store; null when all are there.
    using IndexMap = std::shared_ptr<const std::vector<int>>;

    Picture(std::shared_ptr<const ByteSource> bytes, const PixelLayout& layout, const Palette& palette,
            std::uint64_t rowBytes, IndexMap rows, IndexMap columns);
    int StoredColumn(int x) const { return columns_ ? (*columns_)[std::size_t(x)] : x; }
    // Calls visit(i, raw row) for every row rows[i], in the order they lie in the store, so
    // that rows next to each other in a file are read together.
    template <typename Visit>
    void VisitRows(const std::vector<int>& rows, Visit visit) const;
    std::uint8_t StoredIndexAt(const std::uint8_t* raw, int column) const;

    std::shared_ptr<const ByteSource> bytes_;
    PixelLayout layout_; // width and height are the picture's; the rest describe the store
    Palette palette_;
    std::uint64_t rowBytes_; // bytes of one stored row without its padding
    IndexMap rows_;
    IndexMap columns_;
    mutable std::vector<std::uint8_t> row_;
};

} // namespace rastrel
