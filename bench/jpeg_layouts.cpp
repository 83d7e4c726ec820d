// Times the JPEG reader on a 4000 x 3000 photo in each sampling layout, shrunk to 84 x 48
// (most rows skipped) and read whole (every row wanted). The layouts whose row groups are
// taller than one row (grey or luma sampled 2 or 4 times vertically) decode and drop the
// rows between a wanted row and the next row group, where the decoder cannot skip them.
// usage: jpeg_layouts [RUNS]       Prints one line a layout; not a test.
// Measured on 2.1.5 before the reader kept its skips to row group starts (wrong rows in the
// 1x2, 2x2, 1x4 and 4:1:0 layouts) and after: the same within the machine's noise, both
// roads being led by the entropy decoding that no skip avoids.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/converting/picture_sampler.h"
#include "core/platform/byte_source.h"
#include "core/reading/jpeg_reader.h"

namespace {

struct Layout {
    const char* name;
    int components;
    int lumaH;
    int lumaV;
};

constexpr Layout kLayouts[] = {
    {"grey 1x1", 1, 1, 1},     {"grey 1x2", 1, 1, 2},     {"grey 2x2", 1, 2, 2},        {"colour 4:4:4", 3, 1, 1},
    {"colour 4:2:0", 3, 2, 2}, {"colour 4:4:0", 3, 1, 2}, {"colour luma 1x4", 3, 1, 4}, {"colour 4:1:0", 3, 4, 2},
};

constexpr int kWidth = 4000, kHeight = 3000;

// A smooth picture with some detail, as a photo is; compressed at quality 90.
std::vector<std::uint8_t> Encode(const Layout& layout)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = layout.components;
    cinfo.in_color_space = layout.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.comp_info[0].h_samp_factor = layout.lumaH;
    cinfo.comp_info[0].v_samp_factor = layout.lumaV;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t(kWidth) * std::size_t(layout.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < layout.components; ++c)
                row[std::size_t(x * layout.components + c)] =
                    JSAMPLE((x * (c + 1) / 16 + y / 12 + ((x * 7 + y * 13) % 23)) & 0xFF);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Time(const std::vector<std::uint8_t>& jpeg, int frameWidth, int frameHeight, int runs)
{
    std::vector<double> times;
    const rastrel::MemorySource source(jpeg);
    for (int i = 0; i < runs; ++i) {
        rastrel::PictureSampler sampler(frameWidth, frameHeight, rastrel::PictureSampler::Collect::Brightness);
        // Processor time: steadier than the wall clock on a machine shared with other work.
        const std::clock_t start = std::clock();
        const std::string error = rastrel::ReadJpeg(source, sampler);
        times.push_back(double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("%-16s %12s %12s\n", "layout", "84x48 ms", "whole ms");
    for (const Layout& layout : kLayouts) {
        const std::vector<std::uint8_t> jpeg = Encode(layout);
        // The sampler wants every row when the frame is as tall as the picture.
        std::printf("%-16s %12.1f %12.1f\n", layout.name, Time(jpeg, 84, 48, runs), Time(jpeg, 84, kHeight, runs));
    }
    std::printf("(JPEG reader, %d x %d baseline, processor ms, median of %d runs)\n", kWidth, kHeight, runs);
    return 0;
}
