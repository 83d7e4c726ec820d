// The array reader's fuzz target (--from-array, and the XBM reader built on it): the input is
// C text, read for its first array or for one by name, as the converter reads it. Beyond not
// crashing, it checks what the reader promises: a refusal is one of its known messages, and
// the bytes of an array it reads, made into a frame and written as our own array text, read
// back the same. Build with the asan preset for libFuzzer; array_replay runs the same target
// over files.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/frame/byte_layout.h"
#include "core/frame/frame.h"
#include "core/text/array_parser.h"
#include "core/text/array_text.h"
#include "picture_fuzz.h"
#include "tests/core/support/error_of.h"

namespace {

bool StartsWith(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The reader's refusals: "Array item N (ITEM) is not a number" or "... is above 255", no
// closing brace, no array, or no array of that name.
bool KnownRefusal(const std::string& error)
{
    if (StartsWith(error, "Array item "))
        return EndsWith(error, ") is not a number") || EndsWith(error, ") is above 255");
    return error == "The array initializer has no closing brace" || error == "The text holds no array initializer" ||
           StartsWith(error, "The text holds no array named ");
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first array, or the array of a name the seeds use.
    const char* const kNames[] = {"", "splash", "wifi", "wifi_bits"};
    const std::string name = kNames[size % 4];
    const auto array = rastrel::ReadArrayBytes(text, name);
    if (!array) {
        Check(KnownRefusal(ErrorOf(array)));
    } else if (!array->bytes.empty()) {
        Check(name.empty() || array->name == name);
        // As the converter takes them: the size and layout the text states, else one bank of
        // as many columns as there are bytes (up to the widest frame) in pages.
        rastrel::ByteLayout layout = array->layout.value_or(rastrel::kPageLayout);
        int width = array->width;
        int height = array->height;
        std::vector<std::uint8_t> bytes = array->bytes;
        if (width == 0) {
            layout = rastrel::kPageLayout;
            bytes.resize(std::min<std::size_t>(bytes.size(), std::size_t(rastrel::kLargestFrameSide)));
            width = int(bytes.size());
            height = 8;
        }
        const auto frame = rastrel::UnpackFrame(bytes, width, height, layout);
        if (frame) {
            const std::string again = rastrel::BuildArrayText(*frame, "again", layout);
            const auto back = rastrel::ReadArrayBytes(again);
            Check(bool(back));
            const auto backFrame = rastrel::UnpackFrame(back->bytes, width, height, layout);
            Check(bool(backFrame) && rastrel::BuildArrayText(*backFrame, "again", layout) == again);
        }
    }
    // The XBM reader, on the same text.
    FuzzPictureConversion(data, size, rastrel::PictureKind::Xbm);
    return 0;
}
