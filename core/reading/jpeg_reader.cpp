// JPEG through libjpeg-turbo. Its errors end in error_exit, which must not return: ours
// jumps back to the reader with the message, so that a bad file never ends the process.
// Warnings (corrupt data, a file that ends early) jump back the same way, because the
// library would otherwise fill the gap with grey and carry on.
#include "core/reading/jpeg_reader.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "core/reading/byte_stream.h"

namespace rastrel {

namespace {

constexpr const char* kKind = "JPEG";
// A progressive file may hold any number of scans, each a pass over the whole picture.
constexpr int kMaxScans = 500;
// What libjpeg allocates before it sizes a progressive file's coefficients, which its memory
// limit counts too: its tables and a few rows of each component (2.7 MB measured for a
// 65500-pixel-wide file of four components, the widest there is).
constexpr std::uint64_t kLibraryWorkingBytes = 16u << 20;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace messages
    switch (cinfo->err->msg_code) {
    case JWRN_JFIF_MAJOR:  // a newer JFIF revision
    case JWRN_ADOBE_XFORM: // an unknown colour transform code
    case JWRN_BOGUS_ICC:   // a colour profile we do not use
        return;
    default:
        JumpBack(cinfo);
    }
}

void OnProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        // Reported as an error like any other.
        auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
}

struct Source {
    jpeg_source_mgr pub;
    ByteStream* stream;
};

constexpr JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<Source*>(cinfo->src);
    const std::uint8_t* data = nullptr;
    const std::size_t n = source->stream->NextChunk(data);
    if (n == 0) {
        // A cut file: the warning jumps back, so the end marker below is never used.
        cinfo->err->msg_code = JWRN_JPEG_EOF;
        (*cinfo->err->emit_message)(reinterpret_cast<j_common_ptr>(cinfo), -1);
        source->pub.next_input_byte = kEndOfImage;
        source->pub.bytes_in_buffer = sizeof kEndOfImage;
        return TRUE;
    }
    source->pub.next_input_byte = data;
    source->pub.bytes_in_buffer = n;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count)
{
    auto* source = reinterpret_cast<Source*>(cinfo->src);
    while (count > 0) {
        if (source->pub.bytes_in_buffer == 0)
            FillInput(cinfo);
        const std::size_t n = std::min(std::size_t(count), source->pub.bytes_in_buffer);
        source->pub.next_input_byte += n;
        source->pub.bytes_in_buffer -= n;
        count -= long(n);
    }
}

void ToColours(const jpeg_decompress_struct& cinfo, const JSAMPLE* samples, Colour* colours, int width)
{
    switch (cinfo.out_color_space) {
    case JCS_GRAYSCALE:
        for (int x = 0; x < width; ++x)
            colours[x] = MakeColour(samples[x], samples[x], samples[x]);
        break;
    case JCS_CMYK:
        // Adobe's files store the inks inverted, as most CMYK JPEGs in the wild are.
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = samples + 4 * x;
            std::uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
            if (!cinfo.saw_Adobe_marker) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            colours[x] = MakeColour(std::uint8_t((c * k + 127) / 255), std::uint8_t((m * k + 127) / 255),
                                    std::uint8_t((y * k + 127) / 255));
        }
        break;
    default:
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = samples + 3 * x;
            colours[x] = MakeColour(p[0], p[1], p[2]);
        }
        break;
    }
}

// The bytes libjpeg holds a file's coefficients in, as it allocates them: a block of 64 two-byte
// coefficients for every 8 x 8 pixels of each component, the blocks of a row and of a column
// rounded up to whole units of the component's sampling. Only a file of several scans
// (progressive) is held whole; 0 for one of a single scan, which is decoded a row at a time.
std::uint64_t CoefficientBytes(jpeg_decompress_struct& cinfo)
{
    if (!jpeg_has_multiple_scans(&cinfo))
        return 0;
    auto roundUp = [](std::uint64_t n, std::uint64_t unit) { return (n + unit - 1) / unit * unit; };
    std::uint64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& component = cinfo.comp_info[c];
        bytes += roundUp(component.width_in_blocks, std::uint64_t(component.h_samp_factor)) *
                 roundUp(component.height_in_blocks, std::uint64_t(component.v_samp_factor)) * sizeof(JBLOCK);
    }
    return bytes;
}

} // namespace

Status ReadJpeg(const ByteSource& bytes, RowSink& sink, std::uint64_t maxBytes)
{
    // Everything the decoding changes lives on the heap: a jump back leaves no local object
    // in an undefined state and skips no destructor.
    struct State {
        explicit State(const ByteSource& b) : stream(b) {}
        ByteStream stream;
        std::vector<JSAMPLE> samples;
        std::vector<Colour> colours;
        jpeg_decompress_struct cinfo{};
        ErrorManager errors{};
        Source source{};
        jpeg_progress_mgr progress{};
    };
    const std::unique_ptr<State> state = std::make_unique<State>(bytes);
    jpeg_decompress_struct& cinfo = state->cinfo;
    cinfo.err = jpeg_std_error(&state->errors.pub);
    state->errors.pub.error_exit = JumpBack;
    state->errors.pub.emit_message = OnMessage;
    if (setjmp(state->errors.jump)) {
        const int code = state->errors.pub.msg_code;
        const std::uint64_t width = cinfo.image_width;
        const std::uint64_t height = cinfo.image_height;
        jpeg_destroy_decompress(&cinfo);
        // libjpeg past the limit it was given, which it words "Backing store not supported";
        // and the system refusing it memory.
        if (code == JERR_NO_BACKING_STORE)
            return Error::TooLarge(kKind, width, height);
        if (code == JERR_OUT_OF_MEMORY)
            return Error(ErrorCode::OutOfMemory);
        return Error::NotValid(kKind, state->errors.message);
    }

    jpeg_create_decompress(&cinfo);
    state->progress.progress_monitor = OnProgress;
    cinfo.progress = &state->progress;
    Source& source = state->source;
    source.pub.init_source = InitSource;
    source.pub.fill_input_buffer = FillInput;
    source.pub.skip_input_data = SkipInput;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = TermSource;
    source.stream = &state->stream;
    cinfo.src = &source.pub;

    jpeg_read_header(&cinfo, TRUE);
    // A progressive file is held whole as coefficients (two bytes each) until its last scan.
    const std::uint64_t sampleBits =
        8 * std::uint64_t(cinfo.num_components) * (jpeg_has_multiple_scans(&cinfo) ? 2 : 1);
    // Only what a jump back may pass over without its destructor stays in scope.
    std::optional<CheckedSize> size;
    {
        const Result<CheckedSize> checked =
            CheckPicture(PictureHeader{kKind, cinfo.image_width, cinfo.image_height, sampleBits}, maxBytes);
        if (!checked) {
            jpeg_destroy_decompress(&cinfo);
            return checked.Failure();
        }
        size = *checked;
    }
    const std::uint64_t sampleBytes = std::uint64_t(cinfo.image_width) * cinfo.image_height * sampleBits / 8;
    // libjpeg's own limit: what the check above let through, as libjpeg rounds it up (a
    // 14142 x 14142 grey picture passes at 400.0 MB but takes 400.1 MB of coefficients), and
    // what it allocates beside. Below that, it refused pictures within our limit.
    const std::uint64_t libraryBytes = std::max(sampleBytes, CoefficientBytes(cinfo)) + kLibraryWorkingBytes;
    cinfo.mem->max_memory_to_use = long(std::min<std::uint64_t>(libraryBytes, std::uint64_t(LONG_MAX)));
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        break;
    default:
        cinfo.out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(&cinfo);

    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    state->samples.resize(std::size_t(width) * std::size_t(cinfo.output_components));
    state->colours.resize(std::size_t(width));
    // The decoder upsamples a row group (max_v_samp_factor rows) at a time. libjpeg-turbo
    // 2.1.5 skips wrongly from inside one (the rows after the skip come from before it, in
    // every layout whose row group is not upsampled with its neighbours: grey or luma sampled
    // 2 or 4 times vertically, chroma not half of it), so a skip starts only on a row group's
    // first row; the rows before it are decoded and dropped, fewer than a group.
    const int rowGroup = std::max(1, cinfo.max_v_samp_factor);
    sink.Begin(*size, std::nullopt);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        JSAMPROW row = state->samples.data();
        if (!sink.WantsRow(y)) {
            int skip = 1;
            while (y + skip < height && !sink.WantsRow(y + skip))
                ++skip;
            const int inGroup = std::min(skip, (rowGroup - y % rowGroup) % rowGroup);
            for (int i = 0; i < inGroup; ++i)
                jpeg_read_scanlines(&cinfo, &row, 1);
            if (skip > inGroup)
                jpeg_skip_scanlines(&cinfo, JDIMENSION(skip - inGroup));
            continue;
        }
        jpeg_read_scanlines(&cinfo, &row, 1);
        ToColours(cinfo, state->samples.data(), state->colours.data(), width);
        sink.TakeRow(y, state->colours.data(), 0, 1);
    }
    // Reads on to the end marker, so that damage after the last row is found too.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return {};
}

} // namespace rastrel
