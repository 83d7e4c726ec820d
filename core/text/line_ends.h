#pragma once

#include <string>

namespace rastrel {

// The text with every CR LF pair turned into LF; a CR alone stays.
std::string WithLfLineEnds(const std::string& text);

// True when the texts differ at most in CR LF against LF line ends (as a repository that
// normalises line ends makes them differ); every other byte counts.
bool SameTextAnyLineEnds(const std::string& a, const std::string& b);

} // namespace rastrel
