#pragma once

#include <string>

#include "core/platform/result.h"

namespace rastrel {

// The whole text of a file, or of standard input for "-".
Result<std::string> ReadInputText(const std::string& path);

} // namespace rastrel
