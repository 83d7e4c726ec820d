// A build without the PNG, JPEG and GIF libraries (the Windows cross build) refuses those
// pictures by their extension, with one line, before opening the file.
#include <gtest/gtest.h>

#include "core/converting/frame_conversion.h"
#include "tests/core/support/error_of.h"

TEST(PictureKindsLeftOut, AreRefusedByName)
{
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"/nonexistent/a.png", "PNG pictures are not supported by this build of rastrel-cli"},
        {"/nonexistent/b.JPG", "JPEG pictures are not supported by this build of rastrel-cli"},
        {"/nonexistent/c.jpeg", "JPEG pictures are not supported by this build of rastrel-cli"},
        {"/nonexistent/d.Gif", "GIF pictures are not supported by this build of rastrel-cli"},
        {"/nonexistent/e.tif", "Unknown picture file extension (.tif)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(rastrel::ConvertPictureFile(c.file, {})), c.message) << c.file;
}
