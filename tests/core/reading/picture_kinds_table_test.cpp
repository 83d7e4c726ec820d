// The table of picture kinds: each extension finds its row whatever its case, the help's
// list holds exactly what this build reads, and a kind without a reader is refused by name.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "core/converting/frame_conversion.h"
#include "core/reading/picture_kinds.h"
#include "tests/core/support/error_of.h"

TEST(PictureKinds, EveryExtensionFindsItsKindInAnyCase)
{
    std::set<std::string> names, extensions;
    for (const rastrel::PictureKindRow& row : rastrel::PictureKinds()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(&rastrel::KindRow(row.kind), &row) << row.name;
        for (const std::string& extension : row.extensions) {
            EXPECT_TRUE(extensions.insert(extension).second) << extension;
            std::string upper = extension;
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            for (const std::string& file : {"a." + extension, "dir.x/b." + upper})
                EXPECT_EQ(rastrel::PictureKindOf(file), row.kind) << file;
        }
    }
    EXPECT_EQ(rastrel::PictureKinds().front().kind, rastrel::PictureKind::Bmp);
    for (const char* file : {"a.tif", "a", "bmp", "a.bmp.txt", "a.pngx"})
        EXPECT_EQ(rastrel::PictureKindOf(file), std::nullopt) << file;
}

TEST(PictureKinds, TheHelpListsWhatThisBuildReads)
{
    std::vector<std::string> expected;
    std::size_t readable = 0;
    for (const rastrel::PictureKindRow& row : rastrel::PictureKinds()) {
        if (!row.Readable()) {
            // Refused by name before the file is opened.
            EXPECT_EQ(ErrorOf(rastrel::ConvertPictureFile("/nonexistent/a." + row.extensions.front(), {})),
                      std::string(row.name) + " pictures are not supported by this build of rastrel-cli");
            continue;
        }
        ++readable;
        for (const std::string& extension : row.extensions)
            expected.push_back("." + extension);
    }
    EXPECT_EQ(rastrel::ReadableKinds().size(), readable);
    EXPECT_EQ(rastrel::ReadableExtensions(), expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front(), ".bmp"); // every build reads bitmaps
}
