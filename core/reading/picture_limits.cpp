/*
 * Turns a header's claimed dimensions into a CheckedSize, or into an error that reports them.
 */
#include "core/reading/picture_limits.h"

namespace rastrel {

Result<CheckedSize> CheckPicture(const PictureHeader& header, std::uint64_t maxBytes)
{
    Error tooLarge = header.frames > 0
                         ? Error::TooLargeAnimation(header.kind, header.frames, header.width, header.height)
                         : Error::TooLarge(header.kind, header.width, header.height);
    if (header.width > kMaxPictureSide || header.height > kMaxPictureSide)
        return tooLarge;
    // Within the sides, neither product can overflow.
    const std::uint64_t rowBytes = (header.width * header.bitsPerPixel + 7) / 8;
    // Rows round up to whole bytes: 12 one-bit pixels take (12 + 7) / 8 = 2. A total equal to
    // maxBytes still passes.
    if (rowBytes * header.height > maxBytes || header.framesBytes > maxBytes)
        return tooLarge;
    return CheckedSize(int(header.width), int(header.height));
}

} // namespace rastrel
