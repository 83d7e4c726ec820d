#include "core/text/preview_text.h"

namespace rastrel {

namespace {
// Indexed by upper + 2 * lower.
constexpr const char* kBlocks[] = {" ", "\xE2\x96\x80", "\xE2\x96\x84", "\xE2\x96\x88"};
} // namespace

std::string BuildPreviewText(const Frame& frame)
{
    const int width = frame.Width();
    const int height = frame.Height();
    std::string text;
    text.reserve(std::size_t((height + 1) / 2) * (std::size_t(width) * 3 + 1));
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; ++x) {
            // ReadPixel gives 0 below the frame, which clears an odd height's last lower half.
            const int upper = frame.ReadPixel(x, y) ? 1 : 0;
            const int lower = frame.ReadPixel(x, y + 1) ? 1 : 0;
            text += kBlocks[upper + 2 * lower];
        }
        text += '\n';
    }
    return text;
}

} // namespace rastrel
