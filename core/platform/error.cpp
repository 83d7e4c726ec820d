/*
 * Makes errors that carry their data as separate fields, leaving the wording to ErrorText(). Each
 * function sets the code and the fields that go with it; the others keep their defaults.
 */
#include "core/platform/error.h"

namespace rastrel {

Error Error::FileRefused(FileAction action, const std::filesystem::path& path, std::string reason)
{
    // The system's own code stays 0 here; SystemRefusal() fills it in afterwards.
    Error error(ErrorCode::File);
    error.action = action;
    error.path = path;
    error.detail = std::move(reason);
    return error;
}

Error Error::StreamRefused(FileAction action, std::string reason)
{
    Error error(ErrorCode::StandardStream);
    error.action = action;
    error.detail = std::move(reason);
    return error;
}

Error Error::NotValid(const char* kind, std::string reason)
{
    Error error(ErrorCode::NotValid);
    error.kind = kind;
    error.detail = std::move(reason);
    return error;
}

Error Error::NotValid(const char* kind, const Error& cause)
{
    Error error(ErrorCode::NotValid);
    error.kind = kind;
    // Keeps its own copy of the inner error, so the caller's may go; Text() then words it inside
    // the outer one and ignores the empty detail.
    error.cause = std::make_shared<const Error>(cause);
    return error;
}

Error Error::TooLarge(const char* kind, std::uint64_t width, std::uint64_t height)
{
    Error error(ErrorCode::TooLarge);
    error.kind = kind;
    error.width = width;
    error.height = height;
    return error;
}

Error Error::TooLargeAnimation(const char* kind, std::uint64_t frames, std::uint64_t width, std::uint64_t height)
{
    Error error = TooLarge(kind, width, height);
    // The size fields are the same, so only the code changes and the frame count is added.
    error.code = ErrorCode::TooLargeAnimation;
    error.count = frames;
    return error;
}

Error Error::WithDetail(ErrorCode code, std::string detail)
{
    Error error(code);
    error.detail = std::move(detail);
    return error;
}

} // namespace rastrel
