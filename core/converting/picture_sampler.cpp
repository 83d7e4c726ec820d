/*
 * Reduces a picture arriving in pieces to a fixed grid of target pixels. Begin must come first: it
 * places the picture on the frame, picks one of three rules (sample, ink or mean), builds an axis
 * of wanted source indexes for columns and rows, and sizes the buffers of that rule. TakeRow,
 * TakeColumns and TakePixel then look up their source position on the axes and spread each colour
 * over the target pixels that take from it. ColourAt, CopyColours and BrightnessAt read the
 * result, giving paper outside the placement.
 */
#include "core/converting/picture_sampler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/converting/threshold_cut.h"

namespace rastrel {

namespace {

// The cube root of a product is the product of the cube roots: three look-ups per pixel.
const std::array<double, 256>& CubeRoots()
{
    // Built once, on the first call; a channel's value is its index.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::cbrt(double(i));
        return t;
    }();
    return table;
}

} // namespace

// Ten source pixels onto four targets give 10/8 = 1 for target 0 and 70/8 = 8 for target 3. The
// result stays below sourceSize while target is below targetSize. The 64-bit factor keeps the
// product from overflowing an int.
int SampleIndex(int target, int targetSize, int sourceSize)
{
    return int((2 * std::int64_t(target) + 1) * sourceSize / (2 * std::int64_t(targetSize)));
}

// Channels 8, 27 and 64 give 2 * 3 * 4 = 24. One zero channel makes the whole product 0, so pure
// red counts as dark as black.
double CubeRootBrightness(Colour colour)
{
    const std::array<double, 256>& roots = CubeRoots();
    return roots[RedOf(colour)] * roots[GreenOf(colour)] * roots[BlueOf(colour)];
}

namespace {

// a * b / c rounded to nearest, and kept within 1..limit: a side scaled by the other sides' ratio.
int ScaledSide(std::int64_t a, std::int64_t b, std::int64_t c, int limit)
{
    // Adding c, half the divisor, rounds to nearest: 3 * 5 / 2 is (30 + 2) / 4 = 8. The lower
    // limit of 1 keeps a very thin picture from vanishing.
    const std::int64_t side = (2 * a * b + c) / (2 * c);
    return int(std::clamp<std::int64_t>(side, 1, limit));
}

} // namespace

Placement PlacementOf(Fit fit, int sourceWidth, int sourceHeight, int frameWidth, int frameHeight)
{
    // Stretch keeps this as it is: the whole picture on the whole frame. So do equal proportions
    // under the other fits.
    Placement p{0, 0, frameWidth, frameHeight, 0, 0, sourceWidth, sourceHeight};
    // Compared as cross products: is the picture wider than the frame, for its height?
    const bool wider = std::int64_t(sourceWidth) * frameHeight > std::int64_t(frameWidth) * sourceHeight;
    const bool taller = std::int64_t(sourceWidth) * frameHeight < std::int64_t(frameWidth) * sourceHeight;
    // A 400 x 100 picture on a 200 x 100 frame is wider: its height becomes 100 * 200 / 400 = 50,
    // and it starts at row 25.
    if (fit == Fit::Contain) {
        if (wider)
            p.frameHeight = ScaledSide(sourceHeight, frameWidth, sourceWidth, frameHeight);
        else if (taller)
            p.frameWidth = ScaledSide(sourceWidth, frameHeight, sourceHeight, frameWidth);
        p.frameX = (frameWidth - p.frameWidth) / 2;
        p.frameY = (frameHeight - p.frameHeight) / 2;
    } else if (fit == Fit::Cover) {
        // The same picture covering that frame shows 100 * 200 / 100 = 200 of its columns, from
        // column 100 on.
        if (wider)
            p.sourceWidth = ScaledSide(sourceHeight, frameWidth, frameHeight, sourceWidth);
        else if (taller)
            p.sourceHeight = ScaledSide(sourceWidth, frameHeight, frameWidth, sourceHeight);
        p.sourceX = (sourceWidth - p.sourceWidth) / 2;
        p.sourceY = (sourceHeight - p.sourceHeight) / 2;
    }
    return p;
}

// Until Begin is called the buffers are empty, and the readers of the result answer white.
PictureSampler::PictureSampler(int width, int height, Collect collect, Fit fit, Colour paper)
    : width_(width), height_(height), collect_(collect), fit_(fit),
      paper_(paper), placement_{0, 0, width, height, 0, 0, 0, 0}
{
}

int PictureSampler::Axis::Find(int s) const
{
    if (s < 0 || s >= sourceSize)
        return -1;
    // Sources are increasing and distinct, so a full list holds each index at its own position and
    // needs no search.
    if (sources.size() == std::size_t(sourceSize)) // a shrinking axis takes from every index
        return s;
    const auto at = std::lower_bound(sources.begin(), sources.end(), s);
    return at != sources.end() && *at == s ? int(at - sources.begin()) : -1;
}

// Five source pixels onto two targets: under the ink rule the footprints are 0..2 and 2..4, so
// source 2 serves both targets; under the mean rule they are 0..1 and 2..4, without overlap.
PictureSampler::Axis PictureSampler::MakeAxis(int targetStart, int targetSize, int sourceStart, int sourceSize,
                                              int total, Rule rule)
{
    Axis axis;
    axis.sourceSize = total;
    const bool shrinks = sourceSize > targetSize;
    for (int t = 0; t < targetSize; ++t) {
        std::int64_t first, last;
        // On an enlarged axis several targets land on the same source index, which then gets a
        // range of targets: two onto four gives source 0 the targets 0 and 1.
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
        // Footprints move forward with t: a source index is either the latest one taken
        // (or one just before it, where footprints overlap) or a new one past it.
        for (std::int64_t s = sourceStart + first; s <= sourceStart + last; ++s) {
            const int at = !axis.sources.empty() && s <= axis.sources.back() ? axis.Find(int(s)) : -1;
            if (at >= 0) {
                axis.last[std::size_t(at)] = targetStart + t;
            } else {
                axis.sources.push_back(int(s));
                axis.first.push_back(targetStart + t);
                axis.last.push_back(targetStart + t);
            }
        }
    }
    return axis;
}

void PictureSampler::Begin(const CheckedSize& picture, const std::optional<TwoColours>& twoColours)
{
    const int width = picture.Width();
    const int height = picture.Height();
    // The placement comes before the rule, because whether the picture shrinks depends on the part
    // shown, not on its full size.
    const Placement& p = placement_ = PlacementOf(fit_, width, height, width_, height_);
    if (collect_ == Collect::Brightness) {
        rule_ = Rule::Mean;
    } else if (twoColours && twoColours->first != twoColours->second &&
               (p.sourceWidth > p.frameWidth || p.sourceHeight > p.frameHeight)) {
        // Shrinking on one axis is enough for this rule; MakeAxis still samples single pixels
        // along the other.
        rule_ = Rule::Ink;
        // The darker colour is the ink; of two equally dark ones, the first.
        const bool secondDarker = ChannelProduct(twoColours->second) < ChannelProduct(twoColours->first);
        ink_ = secondDarker ? twoColours->second : twoColours->first;
        inkPaper_ = secondDarker ? twoColours->first : twoColours->second;
    } else {
        rule_ = Rule::Sample;
    }
    columns_ = MakeAxis(p.frameX, p.frameWidth, p.sourceX, p.sourceWidth, width, rule_);
    rows_ = MakeAxis(p.frameY, p.frameHeight, p.sourceY, p.sourceHeight, height, rule_);
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    // Buffers of the other rules are emptied, and the chosen one is reset, so a second Begin
    // starts afresh.
    colours_.assign(rule_ == Rule::Sample ? size : 0, clWhite);
    inked_.assign(rule_ == Rule::Ink ? size : 0, 0);
    // Counts just the placed columns, since the padding never takes ink.
    paperLeft_.assign(rule_ == Rule::Ink ? std::size_t(height_) : 0, p.frameWidth);
    sums_.assign(rule_ == Rule::Mean ? size : 0, 0.0);
    counts_.assign(rule_ == Rule::Mean ? size : 0, 0);
}

bool PictureSampler::WantsRow(int y) const
{
    return rows_.Find(y) >= 0;
}

// Here column is a position in columns_.sources, not a source x. Sampling overwrites and ink stays
// once set, but the mean adds up, so a pixel delivered twice weighs double there.
void PictureSampler::Take(int firstRow, int lastRow, int column, Colour colour)
{
    const int firstColumn = columns_.first[std::size_t(column)];
    const int lastColumn = columns_.last[std::size_t(column)];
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
                    if (!inked_[At(tx, ty)]) {
                        // Marking and counting go together, and once per target pixel, so
                        // overlapping footprints can't count one twice.
                        inked_[At(tx, ty)] = 1;
                        --paperLeft_[std::size_t(ty)];
                    }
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

// The row is indexed by source x, and start and step name the columns valid in it: start 4 with
// step 8 takes wanted columns among 4, 12, 20 and so on. A step below 1 is refused, as the
// remainder would divide by zero.
void PictureSampler::TakeRow(int y, const Colour* row, int start, int step)
{
    const int r = rows_.Find(y);
    if (r < 0 || step < 1)
        return;
    const int firstRow = rows_.first[std::size_t(r)], lastRow = rows_.last[std::size_t(r)];
    const std::vector<int>& columns = columns_.sources;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x = columns[i];
        if (x >= start && (x - start) % step == 0)
            Take(firstRow, lastRow, int(i), row[x]);
    }
}

void PictureSampler::TakeColumns(int y, const Colour* colours)
{
    const int r = rows_.Find(y);
    if (r < 0)
        return;
    const int firstRow = rows_.first[std::size_t(r)], lastRow = rows_.last[std::size_t(r)];
    // Ink and mean combine with what is already there, so they can't copy finished rows as
    // sampling does below.
    if (rule_ != Rule::Sample) {
        for (std::size_t i = 0; i < columns_.sources.size(); ++i)
            Take(firstRow, lastRow, int(i), colours[i]);
        return;
    }
    // Sampling, the picture page's every conversion and view: one target row is filled and
    // copied to the others that take this row.
    Colour* line = colours_.data() + At(0, firstRow);
    for (std::size_t i = 0; i < columns_.sources.size(); ++i)
        for (int tx = columns_.first[i]; tx <= columns_.last[i]; ++tx)
            line[tx] = colours[i];
    // Padding columns are copied too, without effect: ColourAt answers paper there before looking
    // at the buffer.
    for (int ty = firstRow + 1; ty <= lastRow; ++ty)
        std::copy(line, line + width_, colours_.data() + At(0, ty));
}

void PictureSampler::TakePixel(int y, int x, Colour colour)
{
    const int r = rows_.Find(y);
    const int c = columns_.Find(x);
    if (r >= 0 && c >= 0)
        Take(rows_.first[std::size_t(r)], rows_.last[std::size_t(r)], c, colour);
}

int PictureSampler::NextColumnThatMatters(int y, int x) const
{
    const int r = rows_.Find(y);
    const std::vector<int>& sources = columns_.sources;
    if (r < 0)
        return columns_.sourceSize;
    // The first wanted column at or after x; x itself need not be wanted.
    std::size_t c = std::size_t(std::lower_bound(sources.begin(), sources.end(), x) - sources.begin());
    if (rule_ != Rule::Ink || c == sources.size())
        return c < sources.size() ? sources[c] : columns_.sourceSize;
    // The first target column from this column's on with a target pixel still paper; then the
    // first source column that reaches it.
    const int firstRow = rows_.first[std::size_t(r)], lastRow = rows_.last[std::size_t(r)];
    // The row counts spare a scan across target rows that are already full of ink.
    bool paperLeft = false;
    for (int ty = firstRow; ty <= lastRow; ++ty)
        paperLeft = paperLeft || paperLeft_[std::size_t(ty)] > 0;
    if (!paperLeft)
        return columns_.sourceSize;
    for (int tx = columns_.first[c]; tx < placement_.frameX + placement_.frameWidth; ++tx)
        for (int ty = firstRow; ty <= lastRow; ++ty)
            if (!inked_[At(tx, ty)]) {
                // The last targets never decrease along the axis, so a binary search finds the
                // first column reaching tx. With five columns onto two targets they are 0, 0, 1,
                // 1, 1: once target 0 is inked, a search from column 0 skips to column 2.
                const auto reach = std::lower_bound(columns_.last.begin() + std::ptrdiff_t(c), columns_.last.end(), tx);
                return sources[std::size_t(reach - columns_.last.begin())];
            }
    return columns_.sourceSize;
}

void PictureSampler::CopyColours(Colour* out, std::size_t stride) const
{
    for (int y = 0; y < height_; ++y) {
        Colour* line = out + std::size_t(y) * stride;
        // Whole rows can be copied only when the picture fills the frame, because the buffer
        // doesn't hold paper in the padding. The stride counts colours, not bytes.
        if (rule_ == Rule::Sample && !colours_.empty() && placement_.frameWidth == width_ &&
            placement_.frameHeight == height_)
            std::copy(colours_.data() + At(0, y), colours_.data() + At(0, y) + width_, line);
        else
            for (int x = 0; x < width_; ++x)
                line[x] = ColourAt(x, y);
    }
}

Colour PictureSampler::ColourAt(int x, int y) const
{
    if (!Placed(x, y))
        return paper_;
    switch (rule_) {
    case Rule::Sample:
        return colours_.empty() ? clWhite : colours_[At(x, y)];
    case Rule::Ink:
        return inked_[At(x, y)] ? ink_ : inkPaper_;
    case Rule::Mean:
        break;
    }
    // The mean rule collects no colours, so there is just white to give.
    return clWhite;
}

double PictureSampler::BrightnessAt(int x, int y) const
{
    if (!Placed(x, y))
        return CubeRootBrightness(paper_);
    if (rule_ != Rule::Mean || sums_.empty())
        return 255.0;
    // A target pixel that received nothing has a count of 0 and reads as white instead of dividing
    // by zero.
    const std::uint32_t n = counts_[At(x, y)];
    return n ? sums_[At(x, y)] / n : 255.0;
}

} // namespace rastrel
