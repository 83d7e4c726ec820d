#include "core/converting/picture_rows.h"

#include <optional>
#include <vector>

namespace rastrel {

void FeedPicture(const Picture& picture, PictureSampler& sampler, bool keepInk)
{
    const Picture::Palette& palette = picture.Colours();
    const bool twoColours = keepInk && picture.IsOneBit();
    sampler.Begin(CheckedSize::Of(picture),
                  twoColours ? std::optional<TwoColours>(TwoColours{palette[0], palette[1]}) : std::nullopt);

    // A shrinking one-bit picture would be read whole: only its ink matters, and only where
    // the sampler still lacks it, so the rows are searched for ink and skip the rest.
    if (picture.IsOneBit() && sampler.Matters(palette[0]) != sampler.Matters(palette[1])) {
        const std::uint8_t ink = sampler.Matters(palette[1]) ? 1 : 0;
        const int width = picture.Width();
        for (int y : sampler.WantedRows()) {
            int x = sampler.NextColumnThatMatters(y, 0);
            if (x >= width)
                continue;
            const std::uint8_t* raw = picture.RawRow(y);
            while ((x = picture.NextColumnWithIndex(raw, ink, x)) < width) {
                const int next = sampler.NextColumnThatMatters(y, x);
                if (next == x) {
                    sampler.TakePixel(y, x, palette[ink]);
                    x = sampler.NextColumnThatMatters(y, x + 1);
                } else {
                    x = next;
                }
            }
        }
        return;
    }
    const std::vector<int>& columns = sampler.WantedColumns();
    std::vector<Colour> colours(columns.size());
    for (int y : sampler.WantedRows()) {
        picture.ColoursAt(picture.RawRow(y), columns, colours.data());
        sampler.TakeColumns(y, colours.data());
    }
}

} // namespace rastrel
