#pragma once

#include <optional>
#include <utility>

#include "core/platform/error.h"

namespace rastrel {

// A value, or the error that says why there is none. True when it holds the value.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Only when it holds no value.
    const Error& Failure() const { return *error_; }

private:
    std::optional<T> value_;
    std::optional<Error> error_;
};

// Success, or the error that says why not. True on success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}

    explicit operator bool() const { return !error_.has_value(); }
    // Only when it failed.
    const Error& Failure() const { return *error_; }

private:
    std::optional<Error> error_;
};

} // namespace rastrel
