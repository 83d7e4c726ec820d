#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/platform/byte_source.h"

namespace rastrel {

// Reads a byte source from its start, a chunk at a time, for the decoders that want their
// input as a stream. Only one chunk is ever held, so a large file costs no more than that.
class ByteStream {
public:
    explicit ByteStream(const ByteSource& source, std::size_t chunkSize = 64 * 1024);

    // Copies up to `count` bytes; fewer only at the end of the source.
    std::size_t Read(std::uint8_t* destination, std::size_t count);

    // The next chunk as it lies in the buffer (or in the source's memory); empty at the end.
    std::size_t NextChunk(const std::uint8_t*& data);

    // The next byte; false at the end of the source. Inline: run-length data is read a byte
    // at a time.
    bool Next(std::uint8_t& byte)
    {
        if (position_ == filled_ && !Refill())
            return false;
        byte = chunk_[position_++];
        return true;
    }

    // Passes over `count` bytes without reading them, as far as the source goes.
    void Skip(std::uint64_t count);

private:
    bool Refill();

    const ByteSource& source_;
    std::uint64_t offset_ = 0;
    std::vector<std::uint8_t> buffer_;
    const std::uint8_t* chunk_ = nullptr;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
};

} // namespace rastrel
