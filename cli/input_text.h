#pragma once

#include <string>

namespace rastrel {

// The whole text of a file, or of standard input for "-".
struct InputText {
    std::string text;
    std::string error; // one line without a full stop; empty on success
    explicit operator bool() const { return error.empty(); }
};

InputText ReadInputText(const std::string& path);

} // namespace rastrel
