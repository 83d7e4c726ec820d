// Runs AVR firmware in simavr with its virtual SSD1306 on the I2C bus or the SPI, and compares
// the controller's display memory, pixel for pixel, with the frames the converter drew as PNG
// files, each time the firmware says it has sent a frame.
//
//   ssd1306_harness i2c|spi FIRMWARE.elf FRAMES
//
// FRAMES is a PNG file of 128 x 64 or 128 x 32 pixels, or a pattern with %d for the frames of an
// animation (name_%d.png: name_0.png, name_1.png ... up to the first that is missing). The
// firmware writes the frame's number, from 1, to GPIOR0 after each frame (the last one may go
// unsaid), may stop with an I2C status in GPIOR1 (the one it waited for in GPIOR2), and ends
// sleeping with interrupts off. Exit code 0 when every frame matched.
#include <spng.h>

extern "C" {
#include <sim_avr.h>
#include <sim_elf.h>
#include <ssd1306_virt.h>
}

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int columns = 128;
// At 16 MHz, some ten simulated seconds: far more than eight frames of 1 KiB at 400 kHz.
constexpr avr_cycle_count_t cycle_limit = 160'000'000;
// GPIOR0 and GPIOR1 of the ATmega328P in data space.
constexpr avr_io_addr_t frame_register = 0x3E;
constexpr avr_io_addr_t fault_register = 0x4A;
constexpr avr_io_addr_t awaited_register = 0x4B;

struct Frame {
    std::string file;
    int height = 0;
    std::vector<bool> ink; // row by row, true where the converter set the pixel (black)
};

// A frame as the PNG file shows it: black pixels are set ones, white ones clear.
bool read_frame(const std::string &file, Frame &frame)
{
    std::unique_ptr<FILE, int (*)(FILE *)> stream(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!stream)
        return false;
    std::unique_ptr<spng_ctx, void (*)(spng_ctx *)> png(spng_ctx_new(0), spng_ctx_free);
    spng_ihdr header{};
    size_t size = 0;
    if (!png || spng_set_png_file(png.get(), stream.get()) != 0 || spng_get_ihdr(png.get(), &header) != 0 ||
        spng_decoded_image_size(png.get(), SPNG_FMT_RGBA8, &size) != 0) {
        std::fprintf(stderr, "%s: not a PNG file\n", file.c_str());
        std::exit(1);
    }
    std::vector<unsigned char> pixels(size);
    if (spng_decode_image(png.get(), pixels.data(), size, SPNG_FMT_RGBA8, 0) != 0) {
        std::fprintf(stderr, "%s: the PNG file does not decode\n", file.c_str());
        std::exit(1);
    }
    if (header.width != columns || (header.height != 64 && header.height != 32)) {
        std::fprintf(stderr, "%s: %u x %u pixels, not 128 x 64 or 128 x 32\n", file.c_str(), header.width,
                     header.height);
        std::exit(1);
    }
    frame.file = file;
    frame.height = static_cast<int>(header.height);
    frame.ink.resize(size / 4);
    for (size_t i = 0; i < frame.ink.size(); ++i) {
        const unsigned char *rgba = &pixels[i * 4];
        const bool black = rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0 && rgba[3] == 255;
        const bool white = rgba[0] == 255 && rgba[1] == 255 && rgba[2] == 255 && rgba[3] == 255;
        if (!black && !white) {
            std::fprintf(stderr, "%s: pixel %zu is neither black nor white\n", file.c_str(), i);
            std::exit(1);
        }
        frame.ink[i] = black;
    }
    return true;
}

std::vector<Frame> read_frames(const std::string &pattern)
{
    std::vector<Frame> frames;
    const size_t mark = pattern.find("%d");
    for (int n = 0;; ++n) {
        const std::string file = mark == std::string::npos
                                     ? pattern
                                     : pattern.substr(0, mark) + std::to_string(n) + pattern.substr(mark + 2);
        Frame frame;
        if (!read_frame(file, frame))
            break;
        frames.push_back(std::move(frame));
        if (mark == std::string::npos)
            break;
    }
    if (frames.empty()) {
        std::fprintf(stderr, "%s: no such frame\n", pattern.c_str());
        std::exit(1);
    }
    return frames;
}

// The pixel the controller shows at (x, y): column x of page y / 8, row y % 8 in bit y % 8.
bool shown(const ssd1306_t &display, int x, int y)
{
    return (display.vram[y / 8][x] >> (y % 8)) & 1;
}

// Compares the whole memory: the frame's rows and, below them, the pages the frame does not
// reach, which must stay clear. Prints the first difference and a map of them all.
bool matches(const ssd1306_t &display, const Frame &frame, int number)
{
    constexpr int rows = SSD1306_VIRT_PAGES * 8;
    auto expected = [&](int x, int y) { return y < frame.height && frame.ink[static_cast<size_t>(y * columns + x)]; };
    int differences = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (shown(display, x, y) != expected(x, y) && differences++ == 0)
                std::printf("Frame %d (%s): the first difference is at column %d, row %d (page %d, bit %d): "
                            "the controller's byte is 0x%02X, the pixel should be %s\n",
                            number, frame.file.c_str(), x, y, y / 8, y % 8, display.vram[y / 8][x],
                            expected(x, y) ? "set" : "clear");
    if (differences == 0)
        return true;
    std::printf("%d pixel differences. The controller's memory, one character a pixel: '#' set and '.' "
                "clear as they should be, 'X' set but should be clear, 'o' clear but should be set:\n",
                differences);
    for (int y = 0; y < rows; ++y) {
        std::string line;
        for (int x = 0; x < columns; ++x) {
            const bool is = shown(display, x, y);
            const bool should = expected(x, y);
            line += is == should ? (is ? '#' : '.') : (is ? 'X' : 'o');
        }
        std::printf("%s%s\n", line.c_str(), y == frame.height - 1 && y + 1 < rows ? "  <- last row of the frame" : "");
    }
    return false;
}

struct Signals {
    int frames_sent = 0; // the last number the firmware wrote to GPIOR0
    bool frame_signalled = false;
    int fault = -1;   // the status the firmware wrote to GPIOR1
    int awaited = -1; // and the one it waited for, in GPIOR2
};

void on_frame(avr_t *avr, avr_io_addr_t address, uint8_t value, void *param)
{
    avr->data[address] = value;
    auto *signals = static_cast<Signals *>(param);
    signals->frames_sent = value;
    signals->frame_signalled = true;
}

void on_fault(avr_t *avr, avr_io_addr_t address, uint8_t value, void *param)
{
    avr->data[address] = value;
    static_cast<Signals *>(param)->fault = value;
}

void on_awaited(avr_t *avr, avr_io_addr_t address, uint8_t value, void *param)
{
    avr->data[address] = value;
    static_cast<Signals *>(param)->awaited = value;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || (std::string(argv[1]) != "i2c" && std::string(argv[1]) != "spi")) {
        std::fprintf(stderr, "usage: %s i2c|spi FIRMWARE.elf FRAMES.png|FRAMES_%%d.png\n", argv[0]);
        return 2;
    }
    const bool i2c = std::string(argv[1]) == "i2c";
    const std::vector<Frame> frames = read_frames(argv[3]);

    // Static, so that what simavr allocates stays reachable to the end: it has no call that
    // frees all of it, and a leak checker would count it.
    static elf_firmware_t firmware{};
    if (elf_read_firmware(argv[2], &firmware) != 0) {
        std::fprintf(stderr, "%s: simavr cannot load it\n", argv[2]);
        return 1;
    }
    static avr_t *avr = avr_make_mcu_by_name("atmega328p");
    if (!avr || avr_init(avr) != 0) {
        std::fprintf(stderr, "simavr has no ATmega328P\n");
        return 1;
    }
    avr_load_firmware(avr, &firmware);
    avr->frequency = 16'000'000;

    // The wiring the firmware expects: reset on PB0; over SPI D/C on PB1 and CS on PB2.
    static ssd1306_t display;
    ssd1306_init(avr, &display, columns, frames.front().height);
    ssd1306_wiring_t wiring{};
    wiring.reset = {'B', 0};
    wiring.data_instruction = {'B', 1};
    wiring.chip_select = {'B', 2};
    if (i2c)
        ssd1306_connect_twi(&display, &wiring);
    else
        ssd1306_connect(&display, &wiring);

    Signals signals;
    avr_register_io_write(avr, frame_register, on_frame, &signals);
    avr_register_io_write(avr, fault_register, on_fault, &signals);
    avr_register_io_write(avr, awaited_register, on_awaited, &signals);

    int state = cpu_Running;
    size_t checked = 0;
    size_t differing = 0;
    while (state != cpu_Done && state != cpu_Crashed && signals.fault < 0 && avr->cycle < cycle_limit) {
        state = avr_run(avr);
        if (!signals.frame_signalled)
            continue;
        signals.frame_signalled = false;
        // The firmware waits for nothing: the check happens before it sends another byte.
        if (signals.frames_sent != static_cast<int>(checked) + 1 || checked == frames.size()) {
            std::printf("The firmware says it sent frame %d after %zu frames, of %zu\n", signals.frames_sent, checked,
                        frames.size());
            return 1;
        }
        differing += matches(display, frames[checked], static_cast<int>(checked)) ? 0u : 1u;
        ++checked;
    }

    if (signals.fault >= 0) {
        std::printf("The firmware stopped on I2C status 0x%02X, where it waited for 0x%02X, after %zu frames\n",
                    signals.fault, signals.awaited, checked);
        return 1;
    }
    // A program that ends after its last frame need not say it sent it.
    if (state == cpu_Done && checked + 1 == frames.size() && signals.fault < 0) {
        differing += matches(display, frames[checked], static_cast<int>(checked)) ? 0u : 1u;
        ++checked;
    }
    if (state != cpu_Done) {
        std::printf("The firmware %s after %llu cycles and %zu of %zu frames\n",
                    state == cpu_Crashed ? "crashed" : "did not finish", static_cast<unsigned long long>(avr->cycle),
                    checked, frames.size());
        return 1;
    }
    if (checked != frames.size()) {
        std::printf("The firmware sent %zu of %zu frames\n", checked, frames.size());
        return 1;
    }
    std::printf("%zu of %zu frame%s of 128 x %d over %s matched the controller's memory after %.1f ms of AVR time\n",
                checked - differing, checked, checked == 1 ? "" : "s", frames.front().height, i2c ? "I2C" : "SPI",
                static_cast<double>(avr->cycle) / 16'000.0);
    return differing == 0 ? 0 : 1;
}
