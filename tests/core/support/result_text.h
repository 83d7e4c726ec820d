#pragma once
// What a failed step shows, in the program's words, or nothing when it succeeded: the text
// that the tests compare with the messages they expect.

#include <string>

#include "core/platform/error_text.h"
#include "core/platform/result.h"

template <typename T>
std::string MessageOf(const rastrel::Result<T>& result)
{
    return result ? std::string() : rastrel::ErrorText(result.Failure());
}
