// The window's reader of picture files: the kind by the extension, the file refused with the
// system's reason, and the picture streamed from the file or copied into memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bmp_builder.h"
#include "fifo_guard.h"
#include "tests/core/support/error_of.h"
#include "system_words.h"
#include "temp_folder.h"
#include "core/converting/picture_files.h"
#include "core/platform/error_text.h"

using namespace testbmp;
using rastrel::Colour;
using rastrel::MakeColour;

namespace {

const Colour kRed = MakeColour(255, 0, 0);
const Colour kWhite = 0xFFFFFF, kBlack = 0;

using TempDir = testfiles::TempFolder;

} // namespace

TEST(ReadPictureFile, OneBitScanOf108MegapixelsLoads)
{
    // 12000 x 9000 at one bit: 13.5 MB of pixels, far from any memory limit.
    BmpFields s{12000, 9000, 1, 0, {kWhite, kBlack}};
    // 12000 pixels at eight to a byte make 1500 bytes, already a multiple of four, so the BMP rows
    // need no padding.
    const std::size_t stride = 1500;
    s.pixels.assign(stride * 9000, 0);
    // BMP rows are stored bottom up and the highest bit is the leftmost pixel. The first byte thus
    // holds (0, 8999) in its top bit and the last byte holds (11999, 0) in its lowest.
    s.pixels[0] = 0x80;                          // bottom-left pixel in ink
    s.pixels[stride * 8999 + stride - 1] = 0x01; // top-right pixel in ink
    TempDir dir;
    const std::string path = dir.Write("scan.bmp", Build(s));
    for (auto storage : {rastrel::PictureStorage::InMemory, rastrel::PictureStorage::Streamed}) {
        const rastrel::Result<rastrel::Picture> load = rastrel::ReadPictureFile(path, storage);
        ASSERT_TRUE(load) << ErrorOf(load);
        EXPECT_EQ(load->Width(), 12000);
        EXPECT_EQ(load->Height(), 9000);
        EXPECT_EQ(PixelOf(*load, 0, 8999), kBlack);
        EXPECT_EQ(PixelOf(*load, 11999, 0), kBlack);
        // The right-hand neighbour of an ink pixel must stay white, which catches a wrong bit
        // order or a whole byte read as ink.
        EXPECT_EQ(PixelOf(*load, 1, 8999), kWhite);
    }
}

// The refused paths are never created, so an extension error instead of a missing-file error shows
// that the name is judged first. The accepted names cover upper case, a name that is nothing but
// the extension, and several dots, of which the last counts; a dot in a folder's name does not.
TEST(ReadPictureFile, ChoosesTheReaderByExtensionBeforeOpeningTheFile)
{
    TempDir dir;
    const std::string bmp = dir.Write("picture.BMP", Good2x2());
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {dir.Path("photo.JPG"), "Unknown picture file extension (.JPG)"},
        {dir.Path("noextension"), "Unknown picture file extension (.)"},
        {dir.Path("dotted.dir/file"), "Unknown picture file extension (.)"},
        {dir.Path("trailing."), "Unknown picture file extension (.)"},
        {bmp, ""},
        {dir.Write(".bmp", Good2x2()), ""},
        {dir.Write("archive.tar.bmp", Good2x2()), ""},
    };
    for (const auto& c : cases) {
        for (auto storage : {rastrel::PictureStorage::InMemory, rastrel::PictureStorage::Streamed}) {
            const rastrel::Result<rastrel::Picture> load = rastrel::ReadPictureFile(c.path, storage);
            // One comparison serves both outcomes, since a successful load is expected to give an
            // empty error text.
            EXPECT_EQ(ErrorOf(load), c.error) << c.path;
            EXPECT_EQ(bool(load), c.error.empty()) << c.path;
        }
    }
}

TEST(ReadPictureFile, MissingFileNamesTheFullPathAndTheReason)
{
    TempDir dir;
    const std::string missing = dir.Path("missing.bmp");
    const rastrel::Result<rastrel::Picture> load = rastrel::ReadPictureFile(missing, rastrel::PictureStorage::InMemory);
    EXPECT_EQ(rastrel::WithFullStop(ErrorOf(load)),
              "Cannot open file \"" + missing + "\". " + testwords::MissingFile() + ".");

    // The folder carries a .bmp name so that it gets past the extension check and is refused at
    // the opening step.
    const std::string folder = dir.Path("folder.bmp");
    std::filesystem::create_directories(folder);
    EXPECT_EQ(ErrorOf(rastrel::ReadPictureFile(folder, rastrel::PictureStorage::Streamed)),
              "Cannot open file \"" + folder + "\". " + testwords::Folder());
}

#ifndef _WIN32
// Opening a FIFO for reading normally blocks until a writer appears, so the refusal has to come
// without waiting for one; a plain open would hang the test.
TEST(ReadPictureFile, AFifoIsRefusedAtOnceWithTheCannotOpenMessage)
{
    TempDir dir;
    testfifo::FifoGuard fifo(dir.Path("fifo.bmp"));
    ASSERT_TRUE(fifo.Made());
    for (auto storage : {rastrel::PictureStorage::InMemory, rastrel::PictureStorage::Streamed}) {
        // The optional starts empty and is filled inside the guarded call, so the assertion after
        // it also fails if the call never delivered a result.
        std::optional<rastrel::Result<rastrel::Picture>> load;
        EXPECT_TRUE(fifo.RunsWithoutWaiting([&] { load = rastrel::ReadPictureFile(fifo.Path(), storage); }));
        ASSERT_TRUE(load);
        EXPECT_EQ(ErrorOf(*load), "Cannot open file \"" + fifo.Path().string() + "\". Is a FIFO, not a regular file");
    }
}
#endif

TEST(ReadPictureFile, InMemoryPictureNoLongerDependsOnTheFile)
{
    TempDir dir;
    const std::string path = dir.Write("p.bmp", Good2x2());
    const rastrel::Result<rastrel::Picture> load = rastrel::ReadPictureFile(path, rastrel::PictureStorage::InMemory);
    ASSERT_TRUE(load);
    std::filesystem::remove(path);
    // A different, all-black picture takes over the same path, so a late read would show black
    // here instead of failing unnoticed; red and white prove that the pixels were copied.
    dir.Write("p.bmp", Rgb24(2, 2, {kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(PixelOf(*load, 0, 0), kRed);
    EXPECT_EQ(PixelOf(*load, 1, 1), kWhite);
}
