#pragma once

#include <cstdint>

#include "core/platform/byte_source.h"
#include "core/reading/picture_limits.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// Reads the first frame of a GIF file into `sink`, row by row, on its logical screen (what
// the frame leaves uncovered, and its transparent colour, are `background`). The rest of the
// file is walked to its end without decoding, so that a cut or damaged file is refused: the
// error is returned and whatever the sink received must not be used.
// `frameCount`, when given, receives the number of frames the file holds.
Status ReadGif(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes = kMaxPictureBytes,
               Colour background = clWhite, int* frameCount = nullptr);

// Where the frames of an animation go, one after another.
class AnimationSink {
public:
    virtual ~AnimationSink() = default;
    // The sink for the next frame, which is shown for `delayMs` milliseconds. It receives the
    // whole frame (Begin, then its rows) before the next call or the end of the reading.
    virtual RowSink& NextFrame(int delayMs) = 0;
};

// Reads every frame of a GIF file as a viewer shows it: each frame is drawn on the logical
// screen over what the frames before it left there (their disposal methods followed, their
// transparent pixels showing what lies beneath, the screen's bare parts `background`), and
// the whole screen goes to the sink. The file is walked once without decoding first: a
// damaged file, or one whose frames would together take more than `maxBytes` (see
// kAnimationFrameBytes), each frame counted with `heldPerFrame` bytes for what the sink keeps
// of it (AnimationHeldBytes), is refused before any frame is decoded, and each frame is decoded
// once. Returns why it failed, if it did.
Status ReadGifFrames(const ByteSource& bytes, AnimationSink& sink, std::uint64_t maxBytes = kMaxPictureBytes,
                     Colour background = clWhite, std::uint64_t heldPerFrame = kAnimationFrameBytes);

} // namespace rastrel
