/*
 * Serves a picture's bytes at any offset, from a shared memory block or from an open file. Both
 * sources fix their size when made and answer an offset at or past it with 0 bytes. The file
 * source keeps one stream for its lifetime, so every read seeks first and closing waits for the
 * destructor.
 */
#include "core/platform/byte_source.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/platform/file_access.h"

namespace rastrel {

MemorySource::MemorySource(std::vector<std::uint8_t> bytes) : size_(bytes.size())
{
    auto owner = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    // Shares ownership of the vector but points at its first byte, so the vector lives as long as
    // the pointer.
    data_ = std::shared_ptr<const std::uint8_t>(owner, owner->data());
}

std::shared_ptr<MemorySource> MemorySource::Adopt(std::uint8_t* block, std::size_t size)
{
    std::shared_ptr<const std::uint8_t> data(block,
                                             [](const std::uint8_t* p) { std::free(const_cast<std::uint8_t*>(p)); });
    return std::shared_ptr<MemorySource>(new MemorySource(std::move(data), size));
}

std::size_t MemorySource::ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const
{
    if (offset >= size_)
        return 0;
    // The check above keeps this subtraction from wrapping: with 10 bytes, offset 8 and count 4, 2
    // are copied.
    const std::size_t available = std::size_t(std::min<std::uint64_t>(count, size_ - offset));
    std::memcpy(destination, data_.get() + offset, available);
    return available;
}

Result<std::shared_ptr<FileSource>> FileSource::Open(const std::filesystem::path& path)
{
    Result<File> file = File::OpenToRead(path);
    if (!file)
        return file.Failure();
    // Taken before IntoStream() hands the file over.
    const std::uint64_t size = file->Size();
    const Result<std::FILE*> stream = file->IntoStream();
    if (!stream)
        return stream.Failure();
    return std::shared_ptr<FileSource>(new FileSource(*stream, size));
}

FileSource::~FileSource()
{
    std::fclose(file_);
}

std::size_t FileSource::ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const
{
    if (offset >= size_ || !SeekStream(file_, offset))
        return 0;
    return std::fread(destination, 1, count, file_);
}

} // namespace rastrel
