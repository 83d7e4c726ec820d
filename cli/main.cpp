// rastrel-cli: converts a bitmap into the lcd_image_mas array text, as the program's picture
// page and array page would, so that pictures can be converted in a firmware build.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/console.h"
#include "cli/output_file.h"
#include "core/array_text.h"
#include "core/frame_conversion.h"
#include "core/load_messages.h"
#include "core/pixel_frame.h"
#include "core/thresholding.h"

namespace {

constexpr int kExitLoadFailed = 1;
constexpr int kExitUsage = 2;

struct FrameSize {
    int width = rastrel::kMaxFrameWidth;
    int height = rastrel::kMaxFrameHeight;
};

// "WxH" with whole numbers inside the ranges that the size fields allow.
std::string ParseFrameSize(const std::string& text, FrameSize& size)
{
    const std::size_t x = text.find_first_of("xX");
    const std::string bad = "expected WxH with W in 4..84 and H in 8..48, got \"" + text + "\"";
    if (x == std::string::npos)
        return bad;
    auto whole = [](const std::string& part, int& value) {
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoi(part);
        return true;
    };
    if (!whole(text.substr(0, x), size.width) || !whole(text.substr(x + 1), size.height))
        return bad;
    if (size.width < rastrel::kMinFrameWidth || size.width > rastrel::kMaxFrameWidth ||
        size.height < rastrel::kMinFrameHeight || size.height > rastrel::kMaxFrameHeight)
        return bad;
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Converts a Windows bitmap into the lcd_image_mas C array for vertical-byte LCDs.\n"
                 "The picture is scaled to the frame, cut to black and white where red x green x blue\n"
                 "is not above the threshold (set pixels), and packed bank by bank, top pixel in bit 0.",
                 "rastrel-cli"};
    FrameSize size;
    std::int32_t threshold = rastrel::kDefaultThreshold;
    bool invert = false;
    std::string output;
    std::string picturePath;

    app.set_version_flag("--version", RASTREL_VERSION);
    app.add_option_function<std::string>(
           "--size",
           [&size](const std::string& text) {
               const std::string error = ParseFrameSize(text, size);
               if (!error.empty())
                   throw CLI::ValidationError("--size", error);
           },
           "frame size WxH, W in 4..84, H in 8..48 (default 84x48)")
        ->type_name("WxH");
    app.add_option("--threshold", threshold, "brightness threshold (default 2074602)")
        ->check(CLI::Range(0, rastrel::kMaxThreshold))
        ->type_name("N");
    app.add_flag("--invert", invert, "set the bright pixels instead of the dark ones");
    app.add_option("--output", output, "write the text to FILE instead of standard output")->type_name("FILE");
    app.add_option("PICTURE", picturePath, "the .bmp file to convert")->required();

    // CLI11 takes the arguments last first.
    std::vector<std::string> arguments = rastrel::Utf8Arguments(argc, argv);
    std::reverse(arguments.begin(), arguments.end());
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }

    rastrel::ConversionSettings settings;
    settings.width = size.width;
    settings.height = size.height;
    settings.threshold = threshold;
    settings.invert = invert;
    const rastrel::FrameConversion conversion =
        rastrel::ConvertPictureFile(std::filesystem::u8path(picturePath), settings);
    if (!conversion) {
        rastrel::PrintErrorLine(rastrel::WithFullStop(conversion.error));
        return kExitLoadFailed;
    }
    // What the array page's memo holds: the text and one line break.
    const std::string text = rastrel::BuildArrayText(*conversion.frame) + "\r\n";

    if (output.empty()) {
        rastrel::UseBinaryStandardOutput();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : kExitLoadFailed;
    }
    const std::string error = rastrel::WriteFileAtomically(output, text);
    if (!error.empty()) {
        rastrel::PrintErrorLine(rastrel::WithFullStop("Cannot create file \"" + output + "\". " + error));
        return kExitLoadFailed;
    }
    return 0;
}
