#pragma once

#include <cstddef>
#include <vector>

#include "core/converting/picture_sampler.h"
#include "core/frame/colour.h"
#include "core/reading/picture.h"

namespace rastrel {

// Samples the whole picture onto width x height pixels through the sampler, stretched (its
// proportions not kept). Pixel (x, y) is written to out[y * stride + x]. Only the rows and
// columns that are sampled are read.
//
// With `keepInk`, a one-bit picture is combined along every axis that shrinks: a target pixel
// takes the darker palette colour (the ink) when any source pixel under its footprint has it,
// so that thin lines survive.
void SamplePicture(const Picture& picture, int width, int height, Colour* out, std::size_t stride, bool keepInk);

// Flags, for each of `sourceSize` indexes along one axis, whether sampling onto any of
// `targetSizes` takes it.
std::vector<bool> SampledIndexes(int sourceSize, const std::vector<int>& targetSizes);

// A copy in memory of what SamplePicture reads when it samples the picture onto any of the
// widths and any of the heights, with or without `keepInk`: the sampled rows and columns,
// or the whole of a one-bit picture, whose ink rule reads every pixel. Sampling the copy onto
// those sizes gives exactly what sampling the picture gives.
Picture KeepForSampling(const Picture& picture, const std::vector<int>& widths, const std::vector<int>& heights);

} // namespace rastrel
