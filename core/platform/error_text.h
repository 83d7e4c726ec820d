#pragma once

#include <string>

#include "core/platform/error.h"

namespace rastrel {

// The program's words for an error, as the error box and the converter show them. A message
// of a picture the reader refused ends in its full stop; the others get theirs from
// WithFullStop where they are shown.
std::string ErrorText(const Error& error);

// What the error box finally shows: a full stop appended when the last character
// comes after "." in character order, so "valid" gets one and ")" does not.
std::string WithFullStop(std::string message);

} // namespace rastrel
