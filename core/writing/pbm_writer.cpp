/*
 * Writes the size as decimal text, then appends the packed rows as raw bytes.
 */
#include "core/writing/pbm_writer.h"

#include "core/frame/byte_layout.h"

namespace rastrel {

std::string EncodePbm(const Frame& frame)
{
    const std::vector<std::uint8_t> raster =
        PackFrame(frame, {ByteDirection::Horizontal, BitOrder::MsbFirst}); // P4's own packing
    std::string file = "P4\n" + std::to_string(frame.Width()) + ' ' + std::to_string(frame.Height()) + '\n';
    // A 10 x 8 frame adds 2 bytes a row, 16 in all.
    file.append(raster.begin(), raster.end());
    return file;
}

} // namespace rastrel
