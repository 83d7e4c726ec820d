#include <gtest/gtest.h>

#include "core/text/line_ends.h"

TEST(LineEnds, CrLfAndLfAreOneLineEndAndEveryOtherByteCounts)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n", true}, {"a\r\nb\n", "a\nb\r\n", true},
        {"a\r\nb", "a\r\nb", true},     {"", "", true},
        {"a\rb", "a\nb", false},                                   // a CR alone is no line end
        {"a\r\r\nb", "a\nb", false},                               // CR CR LF keeps one CR
        {"a\r\r\nb", "a\r\nb", false},  {"a\n\nb", "a\nb", false}, // an empty line more
        {"a\nb\n", "a\nb", false},                                 // the last line end counts
        {"a \nb", "a\nb", false},                                  // a blank counts
        {"a\r\nb", "a\r\nc", false},    {"\r", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rastrel::SameTextAnyLineEnds(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(rastrel::SameTextAnyLineEnds(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
    EXPECT_EQ(rastrel::WithLfLineEnds("x\r\ny\rz\r\n"), "x\ny\rz\n");
}
