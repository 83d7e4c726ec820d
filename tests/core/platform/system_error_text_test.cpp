/*
 * Checks how a system error code becomes text fit for the end of a message: the platform's own
 * words on one line, with no closing full stop or space, so that WithFullStop can add the stop. A
 * code the system has no words for gives a numbered fallback. On Windows, LastSystemError must
 * also return what a failed call left.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/platform/error_text.h"
#include "core/platform/system_error_text.h"
#include "system_words.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
const rastrel::SystemErrorCode kNotFound = ERROR_FILE_NOT_FOUND;
const rastrel::SystemErrorCode kOthers[] = {ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
                                            ERROR_DISK_FULL, ERROR_INVALID_NAME};
#else
const rastrel::SystemErrorCode kNotFound = ENOENT;
const rastrel::SystemErrorCode kOthers[] = {EACCES, EISDIR, ENOSPC, ENAMETOOLONG, EROFS};
#endif

} // namespace

TEST(SystemErrorText, IsThePlatformsOwnWording)
{
    EXPECT_EQ(rastrel::SystemErrorText(kNotFound), testwords::MissingFile());
}

TEST(SystemErrorText, EndsWithoutLineBreakOrFullStopSoTheErrorBoxAddsOne)
{
    for (const rastrel::SystemErrorCode code : kOthers) {
        const std::string text = rastrel::SystemErrorText(code);
        // Stops the test here on an empty text, since calling back() on one is undefined.
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), '.') << text;
        EXPECT_NE(text.back(), ' ') << text;
        EXPECT_EQ(rastrel::WithFullStop(text), text + ".");
    }
}

TEST(SystemErrorText, NamesACodeTheSystemHasNoTextFor)
{
    EXPECT_EQ(rastrel::SystemErrorText(987654), "Unknown error 987654");
}

#ifdef _WIN32
TEST(SystemErrorText, ReadsTheCodeThatTheFailedCallLeft)
{
    EXPECT_EQ(CreateFileW(L"no such folder\\no such file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // Read straight after the failed call, because another system call could replace the code.
    EXPECT_EQ(rastrel::LastSystemError(), static_cast<rastrel::SystemErrorCode>(ERROR_PATH_NOT_FOUND));
}
#endif
