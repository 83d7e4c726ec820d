// Times the array reader (--from-array's ReadArrayBytes) on texts of growing size in the shapes
// that once made it quadratic: one item inside many nested parentheses, one item after many
// casts, and casts nested inside parentheses; and, for comparison, an array of plain items.
// Each shape grows (doubling) up to the converter's 64 MB input cap, or until one text takes
// longer than the time given, and every result is checked.
// usage: array_reader [SECONDS, default 5]     Prints one line a text; not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/platform/error_text.h"
#include "core/text/array_parser.h"

namespace {

struct Shape {
    const char* name;
    // The text of about `bytes` bytes in this shape, and how many levels it nests or repeats.
    std::string (*make)(std::size_t bytes, std::size_t& levels);
};

std::string Repeated(const char* piece, std::size_t times)
{
    std::string text;
    const std::string one(piece);
    text.reserve(one.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += one;
    return text;
}

std::string NestedParentheses(std::size_t bytes, std::size_t& levels)
{
    levels = bytes / 2;
    return "{ " + std::string(levels, '(') + "0x18" + std::string(levels, ')') + " }";
}

std::string RepeatedCasts(std::size_t bytes, std::size_t& levels)
{
    levels = bytes / 9;
    return "{ " + Repeated("(uint8_t)", levels) + "0x18 }";
}

std::string NestedCasts(std::size_t bytes, std::size_t& levels)
{
    levels = bytes / 11;
    return "{ " + Repeated("((uint8_t)", levels) + "0x18" + std::string(levels, ')') + " }";
}

std::string PlainItems(std::size_t bytes, std::size_t& levels)
{
    levels = bytes / 6;
    return "{ " + Repeated("0x18, ", levels) + "}";
}

constexpr Shape kShapes[] = {
    {"nested parentheses", NestedParentheses},
    {"repeated casts", RepeatedCasts},
    {"nested casts", NestedCasts},
    {"plain items", PlainItems},
};

} // namespace

int main(int argc, char** argv)
{
    const double budget = argc > 1 ? std::atof(argv[1]) : 5.0;
    constexpr std::size_t kSmallest = 10'000;
    constexpr std::size_t kLargest = std::size_t(64) << 20;
    std::printf("%-20s %12s %10s %10s %10s\n", "shape", "bytes", "levels", "ms", "ns/byte");
    for (const Shape& shape : kShapes) {
        for (std::size_t bytes = kSmallest;; bytes = std::min(bytes * 2, kLargest)) {
            std::size_t levels = 0;
            const std::string text = shape.make(bytes, levels);
            const auto start = std::chrono::steady_clock::now();
            const auto result = rastrel::ReadArrayBytes(text);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::size_t items = shape.make == PlainItems ? levels : 1;
            if (!result || result->bytes.size() != items || result->bytes.front() != 0x18) {
                std::fprintf(stderr, "%s, %zu bytes: wrong result (%s)\n", shape.name, text.size(),
                             result ? "" : rastrel::ErrorText(result.Failure()).c_str());
                return 1;
            }
            std::printf("%-20s %12zu %10zu %10.1f %10.1f\n", shape.name, text.size(), levels, seconds * 1e3,
                        seconds * 1e9 / double(text.size()));
            std::fflush(stdout);
            if (bytes == kLargest || seconds > budget)
                break;
        }
    }
    return 0;
}
