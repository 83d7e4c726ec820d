// The file layer: what it opens and refuses, how it replaces a file, and the messages that
// name a file with the system's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/platform/file_access.h"
#include "core/platform/error_text.h"
#include "core/platform/file_replace.h"
#include "fifo_guard.h"
#include "system_words.h"
#include "temp_folder.h"
#include "tests/core/support/error_of.h"

namespace fs = std::filesystem;
using rastrel::File;
using rastrel::FileAction;

namespace {

// Googletest builds a new fixture object for each test, so each one works in a TempFolder of its
// own and can count the files there without seeing those of other tests.
class FileLayer : public testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) const
    {
        folder_.WriteText(name, text);
        return folder_.Place(name);
    }
    testfiles::TempFolder folder_;
    // A reference into folder_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& dir_ = folder_.Root();
};

} // namespace

TEST(FileMessages, NameTheFileByItsFullPathWithTheSystemsReason)
{
    const fs::path relative = fs::u8path("pictures") / fs::u8path("logo.bmp");
    // The code is given the relative path but the message shows the absolute one, which depends on
    // the current folder, so the expected text is worked out at run time.
    const std::string full = fs::absolute(relative).u8string();
    const struct {
        FileAction action;
        std::string message;
    } cases[] = {
        {FileAction::Open, "Cannot open file \"" + full + "\". Reason"},
        {FileAction::Create, "Cannot create file \"" + full + "\". Reason"},
        {FileAction::Read, "Cannot read file \"" + full + "\". Reason"},
        {FileAction::Write, "Cannot write file \"" + full + "\". Reason"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rastrel::ErrorText(rastrel::Error::FileRefused(c.action, relative, "Reason")), c.message);
    // A stream has no path to show, so the action alone picks the words: Read means standard input
    // and Write standard output.
    EXPECT_EQ(rastrel::ErrorText(rastrel::Error::StreamRefused(FileAction::Read, "Reason")),
              "Cannot read standard input. Reason");
    EXPECT_EQ(rastrel::ErrorText(rastrel::Error::StreamRefused(FileAction::Write, "Reason")),
              "Cannot write to standard output. Reason");
}

TEST_F(FileLayer, OpensARegularFileAndReadsItUpToALimit)
{
    const fs::path path = Write("text.c", "{ 1, 2, 3 }");
    rastrel::Result<File> file = File::OpenToRead(path);
    ASSERT_TRUE(file) << ErrorOf(file);
    EXPECT_EQ(file->Size(), 11u);
    // The text is 11 bytes long, so a limit of 12 returns it whole; a limit above the size is no
    // error.
    const rastrel::Result<std::string> text = file->ReadAtMost(12);
    ASSERT_TRUE(text) << ErrorOf(text);
    EXPECT_EQ(*text, "{ 1, 2, 3 }");

    // The first File has already been read to its end, so a second one is opened to start from the
    // first byte. A limit below the size cuts the text without an error: 4 bytes give "{ 1,".
    rastrel::Result<File> again = File::OpenToRead(path);
    ASSERT_TRUE(again) << ErrorOf(again);
    const rastrel::Result<std::string> start = again->ReadAtMost(4);
    ASSERT_TRUE(start) << ErrorOf(start);
    EXPECT_EQ(*start, "{ 1,");
}

TEST_F(FileLayer, RefusesAMissingFileAndAFolderWithTheSystemsReason)
{
    // A missing file and a missing parent folder both count as missing, though the system words
    // them differently. A folder standing where the file should be is refused too, but it exists,
    // so IsMissing must be false.
    const struct {
        fs::path path;
        bool missing;
        std::string reason;
    } cases[] = {
        {dir_ / "none.bmp", true, testwords::MissingFile()},
        {dir_ / "none" / "a.bmp", true, testwords::MissingFolder()},
        {dir_ / "folder.bmp", false, testwords::Folder()},
    };
    // The table above holds only paths; this folder has to exist before the loop tries to open it.
    fs::create_directories(dir_ / "folder.bmp");
    for (const auto& c : cases) {
        const rastrel::Result<File> file = File::OpenToRead(c.path);
        ASSERT_FALSE(file) << c.path;
        EXPECT_EQ(rastrel::IsMissing(file.Failure()), c.missing) << c.path;
        EXPECT_EQ(ErrorOf(file), rastrel::ErrorText(rastrel::Error::FileRefused(FileAction::Open, c.path, c.reason)));
    }
}

TEST_F(FileLayer, ReplacesAFileWholeAndLeavesNoTemporaryFile)
{
    const fs::path path = Write("image.h", "previous");
    // ErrorOf gives an empty string for a success, so comparing with "" also prints the message
    // when the call fails.
    EXPECT_EQ(ErrorOf(rastrel::ReplaceFileContent(path, "new text")), "");
    EXPECT_EQ(testfiles::Slurp(path), "new text");
    EXPECT_EQ(ErrorOf(rastrel::ReplaceFileContent(dir_ / "fresh.h", "first")), "");
    EXPECT_EQ(testfiles::Slurp(dir_ / "fresh.h"), "first");
    // Just image.h and fresh.h: a temporary file left behind would make the count three.
    EXPECT_EQ(folder_.Count(), 2u);

    // Missing parent folders are not created. The error has to name the file the caller asked for,
    // with the Create action.
    const fs::path nowhere = dir_ / "no" / "such" / "image.h";
    EXPECT_EQ(ErrorOf(rastrel::ReplaceFileContent(nowhere, "text")),
              rastrel::ErrorText(rastrel::Error::FileRefused(FileAction::Create, nowhere, testwords::MissingFolder())));
}

#ifndef _WIN32

TEST_F(FileLayer, RefusesAFifoAtOnceWithoutWaitingForAWriter)
{
    testfifo::FifoGuard fifo(dir_ / "fifo.bmp");
    ASSERT_TRUE(fifo.Made());
    std::string error;
    // Opening a FIFO for reading normally blocks until some process opens it for writing. The
    // message is kept in error so that its words can be checked once the call has returned.
    EXPECT_TRUE(fifo.RunsWithoutWaiting([&] { error = ErrorOf(File::OpenToRead(fifo.Path())); }));
    EXPECT_EQ(error, "Cannot open file \"" + fifo.Path().string() + "\". Is a FIFO, not a regular file");
    // A device is no file to read either.
    EXPECT_EQ(ErrorOf(File::OpenToRead("/dev/zero")),
              "Cannot open file \"/dev/zero\". Is a device, not a regular file");
}

TEST_F(FileLayer, AReplacedFileKeepsItsPermissionBits)
{
    // The modes are 0600, 0750 and 0444. The last gives nobody the right to write, yet the file
    // must still be replaced and end up read-only again.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                                 fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
        const fs::path path = Write("image.h", "previous");
        // The mode is set after the old text is written, since a read-only file could not be
        // filled afterwards by an ordinary user.
        fs::permissions(path, mode);
        EXPECT_EQ(ErrorOf(rastrel::ReplaceFileContent(path, "new text")), "");
        EXPECT_EQ(testfiles::Slurp(path), "new text");
        EXPECT_EQ(fs::status(path).permissions(), mode) << static_cast<int>(mode);
        // The next turn then begins with a newly made file instead of one that carries this turn's
        // mode.
        fs::remove(path);
    }
}

TEST_F(FileLayer, ThroughASymbolicLinkTheTargetIsReplacedAndTheLinkStays)
{
    fs::create_directories(dir_ / "real");
    fs::create_directories(dir_ / "links");
    const fs::path target = Write("real/image.h", "previous");
    // The order of the cases matters: the third link points at image.h in its own folder, which is
    // the link the first case has made.
    const struct {
        const char* name;
        fs::path link;   // made to point at `points`
        fs::path points; // relative to the link's folder, or absolute
        // The file that must hold the new text at the end, after all links are followed.
        fs::path replaced;
    } cases[] = {
        {"relative, in another folder", dir_ / "links" / "image.h", "../real/image.h", target},
        {"absolute", dir_ / "links" / "absolute.h", target, target},
        {"a link to a link", dir_ / "links" / "second.h", "image.h", target},
        {"dangling: the target is made", dir_ / "links" / "new.h", "../real/new.h", dir_ / "real" / "new.h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.points, c.link);
        // The case's name serves as the new text, so what an earlier case wrote to the same target
        // cannot pass for this one's result.
        ASSERT_EQ(ErrorOf(rastrel::ReplaceFileContent(c.link, c.name)), "");
        EXPECT_TRUE(fs::is_symlink(c.link));
        // The link must keep the very path it was made with, relative or absolute, and not a
        // resolved one.
        EXPECT_EQ(fs::read_symlink(c.link), c.points);
        EXPECT_EQ(testfiles::Slurp(c.replaced), c.name);
    }
    // The folder holds image.h and the new.h that the dangling case made.
    EXPECT_EQ(folder_.Count("real"), 2u) << "no temporary file beside the targets";
    EXPECT_EQ(folder_.Count("links"), 4u) << "the links only";
}

#endif
