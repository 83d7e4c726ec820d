/*
 * Turns the frame into packed one-bit rows and has libspng encode them into a buffer in memory,
 * which is then copied into the result. The encoder context and that buffer are each held by a
 * unique_ptr, so every return frees them. A libspng error code becomes an Error through Failure.
 */
#include "core/writing/png_writer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <spng.h>

namespace rastrel {

namespace {
struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
// libspng allocates the finished file with malloc, so free releases it, not delete.
struct BufferDeleter {
    void operator()(void* buffer) const { std::free(buffer); }
};

Error Failure(int code)
{
    return Error::WithDetail(ErrorCode::PngNotMade, spng_strerror(code));
}
} // namespace

bool CanEncodePng()
{
    return true;
}

Result<std::string> EncodePng(const Frame& frame)
{
    const std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        return Failure(SPNG_EMEM);
    const auto width = std::uint32_t(frame.Width());
    const auto height = std::uint32_t(frame.Height());
    spng_ihdr header{};
    header.width = width;
    header.height = height;
    header.bit_depth = 1;
    header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;

    // Rows top-down, most significant bit first, as PNG packs them.
    const std::size_t stride = (width + 7) / 8;
    // All bits start as 0, black, and the loop raises those of clear pixels; a row's unused last
    // bits stay 0.
    std::vector<std::uint8_t> pixels(stride * height, 0);
    for (int y = 0; y < int(height); ++y)
        for (int x = 0; x < int(width); ++x)
            if (!frame.ReadPixel(x, y)) // clear pixels are white
                pixels[std::size_t(y) * stride + std::size_t(x / 8)] |= std::uint8_t(0x80u >> (x % 8));

    // Each step runs only after the one before succeeded, so code keeps the first failure.
    int code = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (code == 0)
        code = spng_set_ihdr(context.get(), &header);
    if (code == 0)
        code = spng_encode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    const std::unique_ptr<void, BufferDeleter> buffer(code == 0 ? spng_get_png_buffer(context.get(), &size, &code)
                                                                : nullptr);
    if (code != 0 || !buffer)
        return Failure(code != 0 ? code : SPNG_EMEM);
    // The size is passed because PNG data holds zero bytes.
    return std::string(static_cast<const char*>(buffer.get()), size);
}

} // namespace rastrel
