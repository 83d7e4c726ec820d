#include <gtest/gtest.h>

#include <string>

#include "core/platform/error_text.h"

using rastrel::Error;
using rastrel::ErrorCode;

namespace {

Error Counted(ErrorCode code, std::uint64_t count, std::string detail = {})
{
    Error error = Error::WithDetail(code, std::move(detail));
    error.count = count;
    return error;
}

} // namespace

// The words that are made of several parts: a reader's error inside a kind's, the input named
// before a message, the names a text holds, one byte against several.
TEST(ErrorText, PartsJoinIntoOneSentence)
{
    Error wrongLength(ErrorCode::ArrayLengthWrong);
    wrongLength.width = 9;
    wrongLength.height = 1;
    wrongLength.count = 1;
    wrongLength.needed = 9;
    Error named = Error::WithDetail(ErrorCode::NoArrayNamed, "logo");
    named.names = {"a", "b"};
    Error ofInput = Error::NotValid("PNG", "CRC mismatch");
    ofInput.input = "b.png";
    const struct {
        Error error;
        std::string text;
    } cases[] = {
        {Error::NotValid("XBM", Counted(ErrorCode::ItemNotNumber, 3, "0xZZ")),
         "XBM image is not valid (array item 3 (0xZZ) is not a number)."},
        {ofInput, "b.png: PNG image is not valid (CRC mismatch)."},
        {named, "The text holds no array named logo; its arrays are a, b"},
        {Error::WithDetail(ErrorCode::NoArrayNamed, "logo"),
         "The text holds no array named logo; it holds no named array"},
        {wrongLength, "The array has 1 byte; the 9x1 frame needs 9"},
        {Error::TooLargeAnimation("GIF", 3, 10, 10), "GIF image is too large (3 frames of 10 x 10 pixels)."},
        {Counted(ErrorCode::TextTooLarge, 64), "The array text is larger than 64 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rastrel::ErrorText(c.error), c.text);
}

// The error box and the converter end a message with a full stop unless it ends in one already
// or in a closing bracket.
TEST(ErrorText, TheFullStopIsAddedWhereTheRuleSays)
{
    EXPECT_EQ(rastrel::WithFullStop("Bitmap image is not valid"), "Bitmap image is not valid.");
    EXPECT_EQ(rastrel::WithFullStop("PNG image is not valid (CRC mismatch)."),
              "PNG image is not valid (CRC mismatch).");
    EXPECT_EQ(rastrel::WithFullStop("Unknown picture file extension (.tif)"), "Unknown picture file extension (.tif)");
    EXPECT_EQ(rastrel::WithFullStop(""), "");
}
