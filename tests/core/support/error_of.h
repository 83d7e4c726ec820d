#pragma once

#include <string>

#include "core/platform/error_text.h"

// The program's words for a failed result, or "" for one that succeeded: what the tests compare.
template <typename Result>
std::string ErrorOf(const Result& result)
{
    return result ? std::string() : rastrel::ErrorText(result.Failure());
}
