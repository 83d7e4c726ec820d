#include "core/converting/picture_sampler.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "core/converting/picture_scaler.h"

namespace rastrel {

namespace {

std::uint64_t Product(Colour c) { return std::uint64_t(RedOf(c)) * GreenOf(c) * BlueOf(c); }

// The cube root of a product is the product of the cube roots: three look-ups per pixel.
const std::array<double, 256>& CubeRoots()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::cbrt(double(i));
        return t;
    }();
    return table;
}

} // namespace

double CubeRootBrightness(Colour colour)
{
    const std::array<double, 256>& roots = CubeRoots();
    return roots[RedOf(colour)] * roots[GreenOf(colour)] * roots[BlueOf(colour)];
}

PictureSampler::PictureSampler(int width, int height, Collect collect)
    : width_(width), height_(height), collect_(collect)
{
}

PictureSampler::Axis PictureSampler::MakeAxis(int targetSize, int sourceSize, Rule rule)
{
    Axis axis;
    axis.first.assign(std::size_t(sourceSize), INT_MAX);
    axis.last.assign(std::size_t(sourceSize), -1);
    const bool shrinks = sourceSize > targetSize;
    for (int t = 0; t < targetSize; ++t) {
        std::int64_t first, last;
        if (!shrinks || rule == Rule::Sample) {
            first = last = SampleIndex(t, targetSize, sourceSize);
        } else if (rule == Rule::Ink) {
            // Every source pixel the footprint touches, even in part.
            first = std::int64_t(t) * sourceSize / targetSize;
            last = (std::int64_t(t + 1) * sourceSize + targetSize - 1) / targetSize - 1;
        } else {
            // Each source pixel counts once, in the footprint where it begins.
            first = std::int64_t(t) * sourceSize / targetSize;
            last = std::int64_t(t + 1) * sourceSize / targetSize - 1;
        }
        for (std::int64_t s = first; s <= last; ++s) {
            axis.first[std::size_t(s)] = std::min(axis.first[std::size_t(s)], t);
            axis.last[std::size_t(s)] = std::max(axis.last[std::size_t(s)], t);
        }
    }
    return axis;
}

void PictureSampler::Begin(int width, int height, const std::optional<TwoColours>& twoColours)
{
    if (collect_ == Collect::Brightness) {
        rule_ = Rule::Mean;
    } else if (twoColours && twoColours->first != twoColours->second && (width > width_ || height > height_)) {
        rule_ = Rule::Ink;
        // The darker colour is the ink; of two equally dark ones, the first.
        const bool secondDarker = Product(twoColours->second) < Product(twoColours->first);
        ink_ = secondDarker ? twoColours->second : twoColours->first;
        paper_ = secondDarker ? twoColours->first : twoColours->second;
    } else {
        rule_ = Rule::Sample;
    }
    columns_ = MakeAxis(width_, width, rule_);
    rows_ = MakeAxis(height_, height, rule_);
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    colours_.assign(rule_ == Rule::Sample ? size : 0, clWhite);
    inked_.assign(rule_ == Rule::Ink ? size : 0, 0);
    sums_.assign(rule_ == Rule::Mean ? size : 0, 0.0);
    counts_.assign(rule_ == Rule::Mean ? size : 0, 0);
}

bool PictureSampler::WantsRow(int y) const
{
    return y >= 0 && std::size_t(y) < rows_.first.size() && rows_.first[std::size_t(y)] <= rows_.last[std::size_t(y)];
}

void PictureSampler::TakeRow(int y, const Colour* row, int start, int step)
{
    if (!WantsRow(y) || step < 1)
        return;
    const int firstRow = rows_.first[std::size_t(y)];
    const int lastRow = rows_.last[std::size_t(y)];
    const int sourceWidth = int(columns_.first.size());
    for (int x = start; x < sourceWidth; x += step) {
        const int firstColumn = columns_.first[std::size_t(x)];
        const int lastColumn = columns_.last[std::size_t(x)];
        if (firstColumn > lastColumn)
            continue;
        const Colour colour = row[x];
        switch (rule_) {
        case Rule::Sample:
            for (int ty = firstRow; ty <= lastRow; ++ty)
                for (int tx = firstColumn; tx <= lastColumn; ++tx)
                    colours_[At(tx, ty)] = colour;
            break;
        case Rule::Ink:
            if (colour == ink_)
                for (int ty = firstRow; ty <= lastRow; ++ty)
                    for (int tx = firstColumn; tx <= lastColumn; ++tx)
                        inked_[At(tx, ty)] = 1;
            break;
        case Rule::Mean: {
            const double b = CubeRootBrightness(colour);
            for (int ty = firstRow; ty <= lastRow; ++ty)
                for (int tx = firstColumn; tx <= lastColumn; ++tx) {
                    sums_[At(tx, ty)] += b;
                    ++counts_[At(tx, ty)];
                }
            break;
        }
        }
    }
}

Colour PictureSampler::ColourAt(int x, int y) const
{
    switch (rule_) {
    case Rule::Sample:
        return colours_.empty() ? clWhite : colours_[At(x, y)];
    case Rule::Ink:
        return inked_[At(x, y)] ? ink_ : paper_;
    case Rule::Mean:
        break;
    }
    return clWhite;
}

double PictureSampler::BrightnessAt(int x, int y) const
{
    if (rule_ != Rule::Mean || sums_.empty())
        return 255.0;
    const std::uint32_t n = counts_[At(x, y)];
    return n ? sums_[At(x, y)] / n : 255.0;
}

} // namespace rastrel
