// Times the picture page's load of a bitmap (read it, keep what the page needs, draw its
// 420 x 240 view) against reading the file once, and reports how much memory the load added.
// usage: window_load [--full-copy] FILE [RUNS]
//   --full-copy loads as the page did before it kept only the sampled rows and columns.
// Prints one line; bench/run.sh adds the process's peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/converting/kept_picture.h"
#include "core/converting/picture_files.h"
#include "core/platform/error_text.h"
#include "core/converting/picture_sampling.h"

namespace {

constexpr int kViewWidth = 420, kViewHeight = 240; // the picture page's Image3

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Reads the whole file once, a megabyte at a time into one buffer: the cost of the bytes
// themselves, with no allocation that grows with the file.
std::size_t ReadOnce(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    static std::vector<char> buffer(std::size_t(1) << 20);
    std::size_t total = 0;
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file))
        total += got;
    std::fclose(file);
    return total;
}

// What "Открыть изображение" does after the dialog: load, then draw the stretched view.
std::optional<rastrel::Picture> LoadAsTheWindowDoes(const std::string& path, bool fullCopy,
                                                    std::vector<rastrel::Colour>& view)
{
    rastrel::Result<rastrel::Picture> load =
        fullCopy ? rastrel::ReadPictureFile(path, rastrel::PictureStorage::InMemory)
                 : rastrel::LoadKeptPicture(path, rastrel::SampledStorage{kViewWidth, kViewHeight});
    if (!load) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), rastrel::ErrorText(load.Failure()).c_str());
        std::exit(1);
    }
    rastrel::SamplePicture(*load, kViewWidth, kViewHeight, view.data(), kViewWidth, false);
    return std::move(*load);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool fullCopy = !args.empty() && args.front() == "--full-copy";
    if (fullCopy)
        args.erase(args.begin());
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: window_load [--full-copy] FILE [RUNS]\n");
        return 2;
    }
    const std::string path = args[0];
    const int runs = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 5;
    std::vector<rastrel::Colour> view(std::size_t(kViewWidth) * kViewHeight);

    const std::size_t fileBytes = ReadOnce(path); // brings the file into the page cache

    // The first load, on a quiet process, gives the memory it adds and keeps.
    const double before = PeakMegabytes();
    std::optional<rastrel::Picture> picture = LoadAsTheWindowDoes(path, fullCopy, view);
    const double growth = PeakMegabytes() - before;
    const double held = double(picture->HeldBytes()) / (1024.0 * 1024.0);
    picture.reset();

    std::vector<double> loads, reads;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        ReadOnce(path);
        reads.push_back(Milliseconds(start));
        start = Clock::now();
        picture = LoadAsTheWindowDoes(path, fullCopy, view);
        loads.push_back(Milliseconds(start));
        picture.reset();
    }
    const double load = Median(loads), read = Median(reads);
    std::printf(
        "%-22s %-10s load %8.1f ms  read once %7.1f ms  %5.1fx  file %6.1f MB  memory growth %6.1f MB  held %6.1f MB\n",
        std::filesystem::path(path).filename().string().c_str(), fullCopy ? "full copy" : "sampled", load, read,
        load / read, double(fileBytes) / (1024.0 * 1024.0), growth, held);
    return 0;
}
