// Converts one picture file as the converter does, optionally dithered, and prints how many
// pixels came out set: the benchmark's way to time dithering whatever options the converter
// itself offers.
//   convert_picture PICTURE [none|floyd-steinberg|atkinson|ordered]
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/frame_conversion.h"
#include "core/load_messages.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: convert_picture PICTURE [none|floyd-steinberg|atkinson|ordered]\n");
        return 2;
    }
    rastrel::ConversionSettings settings;
    if (argc == 3) {
        const char* method = argv[2];
        if (!std::strcmp(method, "floyd-steinberg"))
            settings.dither = rastrel::Dither::FloydSteinberg;
        else if (!std::strcmp(method, "atkinson"))
            settings.dither = rastrel::Dither::Atkinson;
        else if (!std::strcmp(method, "ordered"))
            settings.dither = rastrel::Dither::Ordered;
        else if (std::strcmp(method, "none") != 0)
            return 2;
    }
    const rastrel::FrameConversion c = rastrel::ConvertPictureFile(std::filesystem::u8path(argv[1]), settings);
    if (!c) {
        std::fprintf(stderr, "%s\n", rastrel::WithFullStop(c.error).c_str());
        return 1;
    }
    int set = 0;
    for (int y = 0; y < c.frame->FrameHeight; ++y)
        for (int x = 0; x < c.frame->FrameWidth; ++x)
            set += c.frame->ReadPixel(x, y);
    std::printf("%d\n", set);
    return 0;
}
