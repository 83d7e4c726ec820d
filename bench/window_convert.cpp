// Times what the picture page does with a picture it has kept: "Преобразовать" at the
// largest frame (scale onto 84 x 48, cut at the threshold) and the drawing of its 420 x 240
// view, each on the kept copy that the page holds after loading the file.
// usage: window_convert FILE [RUNS]
// Prints one line: the median time of each, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/converting/kept_picture.h"
#include "core/converting/picture_sampling.h"
#include "core/converting/raster_conversion.h"
#include "core/platform/error_text.h"

namespace {

constexpr int kViewWidth = 420, kViewHeight = 240; // the picture page's Image3

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of one call of `step`, over `runs` runs of `repeats` calls each: one
// conversion takes well under a millisecond, too little for the clock to time alone.
template <typename Step>
double TimeOf(int runs, int repeats, Step step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        for (int r = 0; r < repeats; ++r)
            step();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats);
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: window_convert FILE [RUNS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const rastrel::Result<rastrel::Picture> load =
        rastrel::LoadKeptPicture(std::filesystem::path(path), rastrel::SampledStorage{kViewWidth, kViewHeight});
    if (!load) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), rastrel::ErrorText(load.Failure()).c_str());
        return 1;
    }
    const rastrel::Picture& picture = *load;

    rastrel::ConversionRasters rasters;
    rastrel::PixelFrame frame;
    frame.SetFrameSize(rastrel::kMaxFrameWidth, rastrel::kMaxFrameHeight);
    const double convert =
        TimeOf(runs, 20, [&] { rastrel::ConvertPicture(rasters, frame, &picture, rastrel::kDefaultThreshold, false); });
    std::vector<rastrel::Colour> view(std::size_t(kViewWidth) * kViewHeight);
    const double draw = TimeOf(
        runs, 5, [&] { rastrel::SamplePicture(picture, kViewWidth, kViewHeight, view.data(), kViewWidth, false); });
    std::printf("%-22s convert to 84x48 %8.3f ms  draw the 420x240 view %8.3f ms\n",
                std::filesystem::path(path).filename().string().c_str(), convert, draw);
    return 0;
}
