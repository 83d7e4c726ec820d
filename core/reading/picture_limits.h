#pragma once

#include <cstdint>

#include "core/platform/result.h"
#include "core/reading/picture.h"

namespace rastrel {

// The most bytes that the pixels of one picture may take once decoded (a bitmap's rows without
// their padding or its run-length data expanded at a byte a pixel; a PNG, JPEG or GIF decoded
// as the reader holds it). A header that asks for more is refused before anything is
// allocated, so a hostile file cannot make a reader allocate or loop beyond it. A 12000 x 9000
// one-bit scan needs 13.5 MB, an 8000 x 6000 photo 144 MB, of 16-bit RGBA 384 MB.
constexpr std::uint64_t kMaxPictureBytes = 400'000'000;

// The widest or tallest picture read. Readers keep a few bytes per source column and row
// whatever the picture's area, so a file of one very long line is refused by its side.
constexpr std::uint64_t kMaxPictureSide = 1'000'000;

// Every frame of an animation read whole counts against the picture limit: its screen at four
// bytes a pixel (the colours composited for it), its own pixels at one byte each (as decoded)
// and what it is held as once converted (AnimationHeldBytes), so that neither a large screen
// nor countless tiny frames pass unbounded. At the default limit and an 84 x 48 frame: 255
// frames of 640 x 480 that cover their screen, 5444 of 128 x 64.
constexpr std::uint64_t kAnimationFrameBytes = 16 * 1024;

// What a converted frame is held as until the output is written, a pixel at a time: the frame
// (one byte) and its share of the longest text a frame becomes (the preview's 1.5 bytes) while
// that text grows (up to twice its length).
constexpr std::uint64_t kHeldBytesPerFramePixel = 4;

// The bytes one converted frame of width x height costs an animation read whole, beyond its
// decoding: all the frames are held at once until the output is written. At 1024 x 1024 the
// default limit takes 94 frames of one pixel; at 84 x 48 it is the fixed share that counts.
constexpr std::uint64_t AnimationHeldBytes(std::uint64_t width, std::uint64_t height)
{
    return kAnimationFrameBytes + width * height * kHeldBytesPerFramePixel;
}

// What a reader knows of a picture once its header is read, before it allocates anything for
// the pixels.
struct PictureHeader {
    const char* kind; // as messages name it: "PNG"
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bitsPerPixel = 8; // as the reader holds a decoded pixel; rows round up to bytes
    // An animation read whole: its frames, and what they all cost together (their screens,
    // their own pixels and what each is held as once converted); both 0 for a single picture.
    std::uint64_t frames = 0;
    std::uint64_t framesBytes = 0;
};

// A picture's size once the limits have passed it. Only CheckPicture makes one, and a row
// sink begins with one: no reader can deliver rows of a picture that was never checked.
class CheckedSize {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }

    // A decoded picture's: its reader checked it before it made it.
    static CheckedSize Of(const Picture& picture) { return CheckedSize(picture.Width(), picture.Height()); }

private:
    friend Result<CheckedSize> CheckPicture(const PictureHeader& header, std::uint64_t maxBytes);
    CheckedSize(int width, int height) : width_(width), height_(height) {}
    int width_;
    int height_;
};

// The one check of every reader: a side beyond kMaxPictureSide, or pixels (every frame's of
// an animation) beyond maxBytes, make the picture too large to read.
Result<CheckedSize> CheckPicture(const PictureHeader& header, std::uint64_t maxBytes);

} // namespace rastrel
