#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/converting/frame_conversion.h"
#include "core/frame/byte_layout.h"

namespace rastrel {

enum class OutputFormat { C, Header, Preview, Bitmap, Png, Xbm, Pbm };

// The formats that make a picture file (one input; with --frames a file a frame) rather than text.
bool IsPictureFormat(OutputFormat format);

// What one run of the converter is asked to do, with every option checked.
struct Request {
    ConversionSettings settings;
    std::vector<std::string> inputs; // pictures, or the one array text ("-" for standard input)
    std::vector<std::string> names;  // the array name for each input
    bool fromArray = false;
    std::string arrayName;  // --array: which array of the text; empty for the first
    bool sizeGiven = false; // --size given; else the default, or with --from-array the text's own
    OutputFormat format = OutputFormat::C;
    // How an array's bytes lie (with --from-array, the array read too): pages unless --layout
    // or --bit-order says otherwise; layoutGiven when one of them was given.
    ByteLayout layout;
    bool layoutGiven = false;
    std::string output; // empty: standard output
    bool check = false;
    bool frames = false; // every frame of an animated GIF, each its own array NAME_0, NAME_1, ...
};

// Where frame `index` of a picture goes with --frames and --format bmp or png: the --output
// pattern with its %d replaced by the number.
std::string FrameFileName(const std::string& pattern, int index);

// The request, or how a run that ends while parsing ends (help, version, usage error): its exit
// code and what it prints. Nothing is printed here, so that the options and their messages can
// be tried without a process.
struct RequestParse {
    std::optional<Request> request;
    int exitCode = 0;
    std::string output; // for standard output as it is: the help or the version
    std::string error;  // for standard error, through PrintErrorLine: the usage error, without its last line break
};

inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

RequestParse ParseRequest(std::vector<std::string> arguments);

// The --dither word for a method.
std::string DitherName(Dither method);

} // namespace rastrel
