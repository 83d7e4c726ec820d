#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/frame/colour.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// The source index that target pixel `target` of `targetSize` samples along one axis:
// the centre of its footprint, (2t + 1) * sourceSize / (2 * targetSize) in whole numbers.
int SampleIndex(int target, int targetSize, int sourceSize);

// How a picture meets a frame of other proportions: stretched to fill it (proportions lost),
// contained in it whole (centred, the rest paper) or covering it (centred, the rest cut off).
enum class Fit { Stretch, Contain, Cover };

// Where a picture of sourceWidth x sourceHeight lands on a frame under a fit: the part of the
// source that is shown is stretched onto the part of the frame it fills.
struct Placement {
    int frameX, frameY, frameWidth, frameHeight;     // the part of the frame it fills
    int sourceX, sourceY, sourceWidth, sourceHeight; // the part of the picture shown
};
Placement PlacementOf(Fit fit, int sourceWidth, int sourceHeight, int frameWidth, int frameHeight);

// Samples a picture that arrives row by row, in any order, onto width x height pixels, and
// keeps only the width x height result, so that a picture of any size costs the same memory.
// Every picture goes through here: the readers' rows as they decode them, a stored picture's
// rows (FeedPicture) for the picture page and the bitmaps.
//
// Colours: each target pixel takes the colour of the source pixel at the centre of its
// footprint (SampleIndex). A two-colour picture that shrinks is combined instead: a target
// pixel takes the darker colour (the ink) when any source pixel under its footprint has it,
// so that thin lines survive.
//
// Brightness: each target pixel gets the mean of the cube root of R x G x B over its
// footprint (the source pixels whose index t * Ws / W falls in it; the one sampled pixel on
// an axis that is enlarged), for dithering.
//
// Under a fit other than stretch, the same rules map the part of the picture shown onto the
// part of the frame it fills (PlacementOf); the rest of the frame is `paper`.
class PictureSampler final : public RowSink {
public:
    enum class Collect { Colours, Brightness };

    PictureSampler(int width, int height, Collect collect, Fit fit = Fit::Stretch, Colour paper = clWhite);

    void Begin(const CheckedSize& size, const std::optional<TwoColours>& twoColours) override;
    bool WantsRow(int y) const override;
    void TakeRow(int y, const Colour* row, int start, int step) override;

    // The source rows and columns that anything is taken from, in increasing order, once
    // Begin has been called: a source that can read single pixels reads only these.
    const std::vector<int>& WantedRows() const { return rows_.sources; }
    const std::vector<int>& WantedColumns() const { return columns_.sources; }
    // The colours of row y at the wanted columns: colours[i] lies at WantedColumns()[i].
    void TakeColumns(int y, const Colour* colours);
    // False for a colour that changes nothing wherever it is taken (the paper of a two-colour
    // picture whose ink is kept): a source may leave such pixels out and give the others
    // one by one with TakePixel.
    bool Matters(Colour colour) const { return rule_ != Rule::Ink || colour == ink_; }
    void TakePixel(int y, int x, Colour colour);
    // The first wanted column from x on whose pixel in row y can still change the result, or
    // the picture's width when none can: under the ink rule, columns whose target pixels all
    // hold the ink already are passed over, so a source that reads where it likes reads
    // little of an inky picture.
    int NextColumnThatMatters(int y, int x) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour ColourAt(int x, int y) const;
    // Every ColourAt, row y written from out[y * stride].
    void CopyColours(Colour* out, std::size_t stride) const;
    double BrightnessAt(int x, int y) const;

private:
    // The source indexes that some target index takes from, and for each the first and last
    // of those target indexes.
    struct Axis {
        int sourceSize = 0;
        std::vector<int> sources;
        std::vector<int> first;
        std::vector<int> last;
        // Where source index s lies in `sources`, or -1 when nothing takes from it.
        int Find(int s) const;
    };
    enum class Rule { Sample, Ink, Mean };
    // Target indexes targetStart.. of targetSize take from source indexes sourceStart.. of
    // sourceSize, of a source `total` long.
    static Axis MakeAxis(int targetStart, int targetSize, int sourceStart, int sourceSize, int total, Rule rule);
    bool Placed(int x, int y) const
    {
        return x >= placement_.frameX && x < placement_.frameX + placement_.frameWidth && y >= placement_.frameY &&
               y < placement_.frameY + placement_.frameHeight;
    }
    std::size_t At(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }
    void Take(int firstRow, int lastRow, int column, Colour colour);

    int width_;
    int height_;
    Collect collect_;
    Fit fit_;
    Colour paper_;
    Placement placement_{};
    Rule rule_ = Rule::Sample;
    Axis columns_;
    Axis rows_;
    Colour ink_ = clBlack;
    Colour inkPaper_ = clWhite;       // the other of two colours whose ink is kept
    std::vector<Colour> colours_;     // Sample
    std::vector<std::uint8_t> inked_; // Ink
    std::vector<int> paperLeft_;      // Ink: target pixels of each row without it
    std::vector<double> sums_;        // Mean
    std::vector<std::uint32_t> counts_;
};

// The brightness that dithering works with: the cube root of R x G x B, 0 to 255.
double CubeRootBrightness(Colour colour);

} // namespace rastrel
