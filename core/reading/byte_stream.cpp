#include "core/reading/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace rastrel {

ByteStream::ByteStream(const ByteSource& source, std::size_t chunkSize) : source_(source)
{
    if (!source.Data())
        buffer_.resize(chunkSize);
}

bool ByteStream::Refill()
{
    position_ = 0;
    filled_ = 0;
    if (const std::uint8_t* data = source_.Data()) {
        // Bytes in memory are handed out where they lie, in one piece.
        if (offset_ < source_.Size()) {
            chunk_ = data + offset_;
            filled_ = std::size_t(source_.Size() - offset_);
        }
    } else {
        chunk_ = buffer_.data();
        filled_ = source_.ReadAt(offset_, buffer_.data(), buffer_.size());
    }
    offset_ += filled_;
    return filled_ > 0;
}

std::size_t ByteStream::Read(std::uint8_t* destination, std::size_t count)
{
    std::size_t copied = 0;
    while (copied < count) {
        if (position_ == filled_ && !Refill())
            break;
        const std::size_t n = std::min(count - copied, filled_ - position_);
        std::memcpy(destination + copied, chunk_ + position_, n);
        position_ += n;
        copied += n;
    }
    return copied;
}

void ByteStream::Skip(std::uint64_t count)
{
    const std::size_t held = filled_ - position_;
    if (count <= held) {
        position_ += std::size_t(count);
        return;
    }
    // Past the chunk held: the next refill starts where the skip ends, held at the largest
    // offset, which no source reaches, rather than wrapping round.
    const std::uint64_t beyond = count - held;
    offset_ = beyond > std::numeric_limits<std::uint64_t>::max() - offset_ ? std::numeric_limits<std::uint64_t>::max()
                                                                           : offset_ + beyond;
    position_ = filled_ = 0;
}

std::size_t ByteStream::NextChunk(const std::uint8_t*& data)
{
    if (position_ == filled_ && !Refill())
        return 0;
    data = chunk_ + position_;
    const std::size_t n = filled_ - position_;
    position_ = filled_;
    return n;
}

} // namespace rastrel
