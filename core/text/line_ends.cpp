/*
 * Compares two texts after dropping the CR of each CR LF pair.
 */
#include "core/text/line_ends.h"

namespace rastrel {

std::string WithLfLineEnds(const std::string& text)
{
    std::string lf;
    lf.reserve(text.size());
    // Only the CR next to the LF goes: CR CR LF becomes CR LF.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return lf;
}

bool SameTextAnyLineEnds(const std::string& a, const std::string& b)
{
    return WithLfLineEnds(a) == WithLfLineEnds(b);
}

} // namespace rastrel
