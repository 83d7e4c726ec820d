#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/reading/picture_limits.h"
#include "tests/core/support/error_of.h"

using rastrel::PictureHeader;

// Only the check makes a size that a row sink begins with: a reader cannot make one itself.
static_assert(!std::is_constructible_v<rastrel::CheckedSize, int, int>);

// The one check every reader makes before it allocates: the sides, the bytes a picture is
// held in (rows rounded up to whole bytes), and an animation's frames together.
TEST(PictureLimits, OneCheckForEveryReader)
{
    constexpr std::uint64_t kSide = rastrel::kMaxPictureSide;
    const struct {
        PictureHeader header;
        std::uint64_t maxBytes;
        std::string error;
    } cases[] = {
        {{"PNG", 30, 20, 32}, 30 * 20 * 4, ""},
        {{"PNG", 30, 20, 32}, 30 * 20 * 4 - 1, "PNG image is too large (30 x 20 pixels)."},
        {{"PBM", 9, 2, 1}, 4, ""}, // two bytes a row
        {{"PBM", 9, 2, 1}, 3, "PBM image is too large (9 x 2 pixels)."},
        // A side beyond the limit is refused whatever the bytes, so a line of one pixel
        // cannot make a reader keep a million entries a column.
        {{"GIF", kSide + 1, 1, 1}, UINT64_MAX, "GIF image is too large (1000001 x 1 pixels)."},
        {{"JPEG", 1, kSide + 1, 8}, UINT64_MAX, "JPEG image is too large (1 x 1000001 pixels)."},
        {{"XBM", kSide, kSide, 1}, UINT64_MAX, ""},
        // Sides near the limit at 64 bits a pixel do not overflow the product.
        {{"PNG", kSide, kSide, 64}, UINT64_MAX - 1, ""},
        {{"PNG", kSide, kSide, 64}, kSide * kSide * 8 - 1, "PNG image is too large (1000000 x 1000000 pixels)."},
        // An animation: its screen fits, all its frames together do not.
        {{"GIF", 10, 10, 8, 3, 1000}, 1000, ""},
        {{"GIF", 10, 10, 8, 3, 1001}, 1000, "GIF image is too large (3 frames of 10 x 10 pixels)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header.kind) + " " + std::to_string(c.header.width) + "x" +
                     std::to_string(c.header.height));
        const rastrel::Result<rastrel::CheckedSize> size = rastrel::CheckPicture(c.header, c.maxBytes);
        EXPECT_EQ(ErrorOf(size), c.error);
        if (size) {
            EXPECT_EQ(std::uint64_t(size->Width()), c.header.width);
            EXPECT_EQ(std::uint64_t(size->Height()), c.header.height);
        }
    }
}
