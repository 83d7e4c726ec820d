/*
 * Builds the sentences that refuse a picture from its kind and either a reason or its pixel size,
 * full stop included.
 */
#include "core/picture_rows.h"

namespace rastrel {

std::string NotValidMessage(const char* kind, const std::string& reason)
{
    return std::string(kind) + " image is not valid (" + reason + ").";
}

std::string TooLargeMessage(const char* kind, std::uint64_t width, std::uint64_t height)
{
    return std::string(kind) + " image is too large (" + std::to_string(width) + " x " + std::to_string(height) +
           " pixels).";
}

} // namespace rastrel
