// The chunked reader that the decoders stream their input through: the same bytes whether the
// source lies in memory (handed out in place) or in a file (read a chunk at a time), across
// chunk ends and past the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "core/platform/byte_source.h"
#include "core/reading/byte_stream.h"
#include "tests/core/support/error_of.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Counting(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 7 + 1);
    return bytes;
}

constexpr std::uint64_t kNext = std::numeric_limits<std::uint64_t>::max();

// What a stream gives for a list of steps: kNext for the next byte, whose value (or -1 at the
// end) is recorded, any other number a skip of that many bytes.
std::vector<int> Walk(const rastrel::ByteSource& source, std::size_t chunk, const std::vector<std::uint64_t>& steps)
{
    rastrel::ByteStream stream(source, chunk);
    std::vector<int> seen;
    for (std::uint64_t step : steps) {
        if (step != kNext) {
            stream.Skip(step);
            continue;
        }
        std::uint8_t byte = 0;
        seen.push_back(stream.Next(byte) ? byte : -1);
    }
    return seen;
}

} // namespace

TEST(ByteStream, NextAndSkipGiveTheSameBytesFromMemoryAndFromAFileInAnyChunkSize)
{
    const Bytes bytes = Counting(50);
    testfiles::TempFolder dir;
    const auto opened = rastrel::FileSource::Open(dir.Write("bytes.bin", bytes));
    ASSERT_TRUE(opened) << ErrorOf(opened);
    const std::shared_ptr<rastrel::FileSource> file = *opened;
    const rastrel::MemorySource memory(bytes);
    const struct {
        const char* name;
        std::vector<std::uint64_t> steps;
        std::vector<std::size_t> expected; // offsets of the bytes read; 50 for the end
    } cases[] = {
        {"from the start", {kNext, kNext, kNext}, {0, 1, 2}},
        {"a skip of nothing", {0, kNext, 0, kNext}, {0, 1}},
        {"a skip before anything is read", {7, kNext, kNext}, {7, 8}},
        {"skips inside and across chunks", {kNext, 2, kNext, 5, kNext, 20, kNext}, {0, 3, 9, 30}},
        {"a skip to the last byte, then the end", {49, kNext, kNext}, {49, 50}},
        {"a skip past the end", {kNext, 60, kNext, kNext}, {0, 50, 50}},
        {"a skip that would wrap the offset round", {kNext, kNext, kNext - 1, kNext}, {0, 1, 50}},
    };
    for (const auto& c : cases) {
        std::vector<int> expected;
        for (std::size_t offset : c.expected)
            expected.push_back(offset < bytes.size() ? bytes[offset] : -1);
        for (std::size_t chunk : {1u, 4u, 16u, 4096u}) {
            SCOPED_TRACE(std::string(c.name) + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(Walk(memory, chunk, c.steps), expected) << "from memory";
            EXPECT_EQ(Walk(*file, chunk, c.steps), expected) << "from a file";
        }
    }
}

TEST(ByteStream, ReadAfterASkipContinuesWhereTheSkipEnds)
{
    const Bytes bytes = Counting(40);
    const rastrel::MemorySource memory(bytes);
    testfiles::TempFolder dir;
    const auto opened = rastrel::FileSource::Open(dir.Write("bytes.bin", bytes));
    ASSERT_TRUE(opened) << ErrorOf(opened);
    const std::shared_ptr<rastrel::FileSource> file = *opened;
    for (const rastrel::ByteSource* source :
         {static_cast<const rastrel::ByteSource*>(&memory), static_cast<const rastrel::ByteSource*>(file.get())}) {
        rastrel::ByteStream stream(*source, 8);
        std::uint8_t first = 0;
        ASSERT_TRUE(stream.Next(first));
        stream.Skip(10);
        Bytes read(35);
        EXPECT_EQ(stream.Read(read.data(), read.size()), 29u);
        read.resize(29);
        EXPECT_EQ(read, Bytes(bytes.begin() + 11, bytes.end()));
    }
}
