#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/result.h"

namespace rastrel {

// Random access to the bytes of a picture file, whether they sit in memory or stay on disk.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies up to `count` bytes from `offset`; returns how many were copied (fewer at the end).
    virtual std::size_t ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const = 0;
    // The whole content when it is held in memory, else null.
    virtual const std::uint8_t* Data() const { return nullptr; }
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::vector<std::uint8_t> bytes);
    // Takes over a block from std::malloc or std::calloc; it is released with std::free.
    static std::shared_ptr<MemorySource> Adopt(std::uint8_t* block, std::size_t size);

    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const override;
    const std::uint8_t* Data() const override { return data_.get(); }

private:
    MemorySource(std::shared_ptr<const std::uint8_t> data, std::size_t size) : data_(std::move(data)), size_(size) {}
    std::shared_ptr<const std::uint8_t> data_;
    std::size_t size_;
};

// Reads a file on demand, so that a large picture costs only the rows that are sampled.
class FileSource final : public ByteSource {
public:
    // Refused with the system's reason when the file cannot be opened, or is no regular file
    // (a FIFO is refused at once, never waited on).
    static Result<std::shared_ptr<FileSource>> Open(const std::filesystem::path& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const override;

private:
    FileSource(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
    std::FILE* file_;
    std::uint64_t size_;
};

} // namespace rastrel
