#pragma once

#include "core/converting/picture_sampler.h"
#include "core/reading/picture.h"

namespace rastrel {

// Hands a stored picture to the sampler as a reader hands a file: only the rows it wants,
// and of each row only the columns it wants, so that a large picture costs what its samples
// cost. With `keepInk`, a one-bit picture offers its two colours, so that a shrink keeps its
// ink (a line one pixel thin survives); without, every picture is sampled.
void FeedPicture(const Picture& picture, PictureSampler& sampler, bool keepInk);

} // namespace rastrel
