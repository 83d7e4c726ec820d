#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/frame/colour.h"
#include "core/reading/row_sink.h"

namespace rastrel {

// Scales a picture that arrives row by row, in any order, onto width x height pixels, and
// keeps only the width x height result, so that a picture of any size costs the same memory.
//
// Colours: each target pixel takes the colour of the source pixel at the centre of its
// footprint (SampleIndex, as the bitmap path samples). A two-colour picture that shrinks is
// combined instead: a target pixel takes the darker colour (the ink) when any source pixel
// under its footprint has it, so that thin lines survive, as with a one-bit bitmap.
//
// Brightness: each target pixel gets the mean of the cube root of R x G x B over its
// footprint (the source pixels whose index t * Ws / W falls in it; the one sampled pixel on
// an axis that is enlarged), for dithering.
class PictureSampler final : public RowSink {
public:
    enum class Collect { Colours, Brightness };

    PictureSampler(int width, int height, Collect collect);

    void Begin(int width, int height, const std::optional<TwoColours>& twoColours) override;
    bool WantsRow(int y) const override;
    void TakeRow(int y, const Colour* row, int start, int step) override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour ColourAt(int x, int y) const;
    double BrightnessAt(int x, int y) const;

private:
    // For every source index, the first and last target index that takes from it (last <
    // first when none does).
    struct Axis {
        std::vector<int> first;
        std::vector<int> last;
    };
    enum class Rule { Sample, Ink, Mean };
    static Axis MakeAxis(int targetSize, int sourceSize, Rule rule);
    std::size_t At(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    int width_;
    int height_;
    Collect collect_;
    Rule rule_ = Rule::Sample;
    Axis columns_;
    Axis rows_;
    Colour ink_ = clBlack;
    Colour paper_ = clWhite;
    std::vector<Colour> colours_;     // Sample
    std::vector<std::uint8_t> inked_; // Ink
    std::vector<double> sums_;        // Mean
    std::vector<std::uint32_t> counts_;
};

// The brightness that dithering works with: the cube root of R x G x B, 0 to 255.
double CubeRootBrightness(Colour colour);

} // namespace rastrel
