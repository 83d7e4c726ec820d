// The picture page keeps only the rows and columns that its view and its conversions sample.
// Whatever it drops, every conversion at every frame size and threshold, and the view, must
// come out exactly as from the full copy of the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "bmp_builder.h"
#include "core/converting/kept_picture.h"
#include "core/converting/picture_files.h"
#include "core/reading/bmp_reader.h"
#include "core/converting/picture_sampling.h"
#include "core/converting/raster_conversion.h"

using namespace testbmp;
using rastrel::Colour;

namespace {

// The kept copy is made for this view size, so the comparisons of the view must scale to the same
// size. Another size could sample rows or columns that were dropped.
constexpr int kViewWidth = 420, kViewHeight = 240;

// One generator serves the whole program. The fixed seed makes a run repeatable, but the bytes a
// test gets depend on the draws made before it, so running it alone or reordering the calls
// changes its pictures.
std::mt19937& Random()
{
    static std::mt19937 random(20261215);
    return random;
}

std::uint8_t RandomByte()
{
    return std::uint8_t(Random()() & 0xFF);
}
// Gives 0 to n - 1. n must be at least 1, as 0 would divide by zero; the callers' ranges have to
// ensure that.
int RandomBelow(int n)
{
    return int(Random()() % std::uint32_t(n));
}

// Noise fills every byte, so that a row or column read in place of another shows.
BmpFields Noise(int width, int height, int bitCount)
{
    BmpFields s;
    s.width = width;
    s.height = height;
    s.bitCount = bitCount;
    // Bitmap rows are padded to whole groups of 4 bytes. For 1001 pixels of 4 bits, 4004 bits
    // round up to 126 groups, or 504 bytes.
    const std::size_t stride = (std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4;
    // A negative height marks a picture stored top row first; the number of rows is its absolute
    // value.
    s.pixels.resize(stride * std::size_t(height < 0 ? -height : height));
    for (std::uint8_t& b : s.pixels)
        b = RandomByte();
    // Only depths up to 8 bits look colours up. The palette is full, so whatever index the noise
    // holds has an entry.
    if (bitCount <= 8)
        for (int i = 0; i < (1 << bitCount); ++i)
            s.palette.push_back(rastrel::MakeColour(RandomByte(), RandomByte(), RandomByte()));
    return s;
}

// Compression 3 says that the masks, in the order red, green, blue, tell which bits of a pixel
// belong to each channel. Noise adds no palette at the 16 and 32 bits used here.
BmpFields BitFields(int width, int height, int bitCount, std::vector<std::uint32_t> masks)
{
    BmpFields s = Noise(width, height, bitCount);
    s.compression = 3;
    s.masks = std::move(masks);
    return s;
}

// Random run-length data: encoded and absolute runs, now and then a move that skips pixels.
BmpFields RunLength(int width, int height, bool fourBits)
{
    BmpFields s;
    s.width = width;
    s.height = height;
    s.bitCount = fourBits ? 4 : 8;
    s.compression = fourBits ? 2 : 1;
    for (int i = 0; i < (fourBits ? 16 : 256); ++i)
        s.palette.push_back(rastrel::MakeColour(RandomByte(), RandomByte(), RandomByte()));
    // One byte is one index in the 8-bit form and two in the 4-bit form. With 256 or 16 palette
    // entries, any byte is valid.
    auto index = [] { return RandomByte(); };
    for (int row = 0; row < height; ++row) {
        int x = 0;
        while (x < width) {
            const int left = width - x;
            const int kind = RandomBelow(10);
            if (kind == 0 && left > 4 && row + 1 < height) { // move right, same row
                // The move is 1 to left - 1 pixels, capped at 200 to fit its byte, so at least one
                // pixel of the row remains for a later run. The skipped pixels get no data at all.
                const int dx = 1 + RandomBelow(std::min(left - 1, 200));
                s.pixels.insert(s.pixels.end(), {0, 2, std::uint8_t(dx), 0});
                x += dx;
            } else if (kind < 4 && left >= 3) { // absolute run, padded to 16 bits
                // Gives 3 to min(left, 255). Shorter absolute runs cannot be written, because 0, 1
                // and 2 after a zero byte mean end of row, end of picture and move.
                const int n = 3 + RandomBelow(std::min(left, 255) - 2);
                s.pixels.push_back(0);
                s.pixels.push_back(std::uint8_t(n));
                // Two 4-bit pixels share a byte: a run of 5 takes 3 bytes and then one of padding,
                // which the decoder must skip to find the next run.
                const int bytes = fourBits ? (n + 1) / 2 : n;
                for (int i = 0; i < bytes; ++i)
                    s.pixels.push_back(index());
                if (bytes & 1)
                    s.pixels.push_back(0);
                x += n;
            } else { // encoded run
                // At least 1, since a zero count would start an escape, and never more than the
                // row has left, so x ends exactly at width.
                const int n = 1 + RandomBelow(std::min(left, 255));
                s.pixels.push_back(std::uint8_t(n));
                s.pixels.push_back(index());
                x += n;
            }
        }
        s.pixels.insert(s.pixels.end(), {0, 0});
    }
    s.pixels.insert(s.pixels.end(), {0, 1});
    return s;
}

struct Case {
    std::string name;
    Bytes bytes;
};

std::vector<Case> Pictures()
{
    BmpFields grey = Noise(130, 70, 1);
    // With equal palette entries, neither index can be told from the other by its colour, which
    // puts the ink rule to the test where there is no darker entry.
    grey.palette = {rastrel::MakeColour(90, 90, 90), rastrel::MakeColour(90, 90, 90)};
    return {
        {"24-bit bottom-up", Build(Noise(1999, 1201, 24))},
        {"24-bit top-down", Build(Noise(1500, -650, 24))},
        {"8-bit", Build(Noise(1203, 611, 8))},
        {"4-bit, odd width", Build(Noise(1001, 523, 4))},
        {"16-bit 555", Build(Noise(905, 447, 16))},
        {"16-bit bit fields 565", Build(BitFields(901, 400, 16, {0xF800, 0x07E0, 0x001F}))},
        {"32-bit", Build(Noise(777, 333, 32))},
        {"32-bit bit fields 10-10-10", Build(BitFields(1333, 501, 32, {0x000003FF, 0x000FFC00, 0x3FF00000}))},
        {"RLE8", Build(RunLength(1100, 500, false))},
        {"RLE4", Build(RunLength(999, 300, true))},
        {"one-bit", Build(Noise(130, 70, 1))},
        {"one-bit, both colours alike", Build(grey)},
        {"tiny 24-bit 3 x 5", Build(Noise(3, 5, 24))},
        {"tiny 8-bit 1 x 1", Build(Noise(1, 1, 8))},
        {"4-bit 50 x 20", Build(Noise(50, 20, 4))},
        {"one-bit 2 x 60", Build(Noise(2, 60, 1))},
        {"24-bit 500 x 3", Build(Noise(500, 3, 24))},
    };
}

class TempFolder {
public:
    // The process id keeps test programs running side by side apart. Within one process the path
    // is the same each time, so two of these must not be alive together: the first to go would
    // delete the other's files.
    TempFolder() : path_(std::filesystem::temp_directory_path() / ("rastrel-sampled-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) const
    {
        const std::filesystem::path file = path_ / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned. An existing file of that name is replaced.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

// Rows are packed without gaps, the row step being the width, so two results can be compared as
// whole vectors.
std::vector<Colour> Scaled(const rastrel::Picture& picture, int width, int height, bool keepInk)
{
    std::vector<Colour> out(std::size_t(width) * std::size_t(height));
    rastrel::SamplePicture(picture, width, height, out.data(), std::size_t(width), keepInk);
    return out;
}

} // namespace

TEST(SampledPicture, ConvertsAndShowsExactlyAsTheFullCopyAtEveryFrameSize)
{
    const std::int32_t thresholds[] = {0, 1, rastrel::kDefaultThreshold, 8000000, 16581374, rastrel::kMaxThreshold};
    TempFolder folder;
    int file = 0;
    for (const Case& c : Pictures()) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder.Write("p" + std::to_string(file++) + ".bmp", c.bytes);
        // Three readings of the same file: the full copy is the reference, the kept copy is under
        // test, and the streamed one checks the reference itself.
        const rastrel::Result<rastrel::Picture> full =
            rastrel::ReadPictureFile(path, rastrel::PictureStorage::InMemory);
        const rastrel::Result<rastrel::Picture> kept =
            rastrel::LoadKeptPicture(path, rastrel::SampledStorage{kViewWidth, kViewHeight});
        const rastrel::Result<rastrel::Picture> streamed =
            rastrel::ReadPictureFile(path, rastrel::PictureStorage::Streamed);
        ASSERT_TRUE(full) << ErrorOf(full);
        ASSERT_TRUE(kept) << ErrorOf(kept);
        ASSERT_TRUE(streamed) << ErrorOf(streamed);
        // The full copy itself, against the rows read one by one from the file.
        for (int y = 0; y < full->Height(); ++y) {
            const std::uint8_t* copied = full->RawRow(y);
            const std::uint8_t* read = streamed->RawRow(y);
            for (int x = 0; x < full->Width(); ++x)
                ASSERT_EQ(full->ColourAt(copied, x), streamed->ColourAt(read, x)) << x << "," << y;
        }
        ASSERT_EQ(kept->Width(), full->Width());
        ASSERT_EQ(kept->Height(), full->Height());
        EXPECT_EQ(kept->BitsPerPixel(), full->BitsPerPixel());
        EXPECT_EQ(kept->IsOneBit(), full->IsOneBit());

        EXPECT_EQ(Scaled(*kept, kViewWidth, kViewHeight, false), Scaled(*full, kViewWidth, kViewHeight, false))
            << "the picture page's view";

        int mismatches = 0;
        std::size_t turn = 0;
        // Both pairs live across all frame sizes and go through the same conversions, so what
        // earlier sizes left outside the current corner must match as well. After one mismatch,
        // later sizes may differ just from those leftovers.
        rastrel::ConversionRasters fullRasters, keptRasters;
        for (int w = rastrel::kMinFrameWidth; w <= rastrel::kMaxFrameWidth; ++w) {
            for (int h = rastrel::kMinFrameHeight; h <= rastrel::kMaxFrameHeight; ++h) {
                rastrel::PixelFrame frame;
                frame.SetFrameSize(w, h);
                // Equal work rasters give equal results at every threshold; the converted
                // rasters are compared too, at thresholds taken in turn.
                const std::int32_t threshold = thresholds[turn++ % std::size(thresholds)];
                // turn has already moved on here, so the flag flips together with the last
                // threshold of a round: at turn 6, 6 / 6 = 1 inverts the conversion at the maximum
                // threshold. Over the following rounds each threshold is met both ways.
                const bool invert = (turn / std::size(thresholds)) % 2 == 1;
                rastrel::ConvertPicture(fullRasters, frame, &*full, threshold, invert);
                rastrel::ConvertPicture(keptRasters, frame, &*kept, threshold, invert);
                const bool same = fullRasters.WorkRaster.pixels == keptRasters.WorkRaster.pixels &&
                                  fullRasters.ConvertedRaster.pixels == keptRasters.ConvertedRaster.pixels;
                // Each mismatch is counted but only the first three are reported, so a broken
                // picture does not flood the log with thousands of sizes.
                if (!same && ++mismatches <= 3)
                    ADD_FAILURE() << "frame " << w << " x " << h << " differs";
            }
        }
        EXPECT_EQ(mismatches, 0);

        // Large photos keep a part; a one-bit picture keeps every pixel for its ink rule.
        if (full->IsOneBit()) {
            EXPECT_EQ(kept->HeldBytes(), full->HeldBytes());
        } else if (full->Width() > 1500) {
            // Of the pictures above, only the one 1999 pixels wide gets here. The small ones may
            // need nearly everything, so no saving is asked of them.
            EXPECT_LT(kept->HeldBytes(), full->HeldBytes() * 9 / 10);
        }
    }
}

// Kept rows are read from the file in blocks: near neighbours together, far ones apart, no
// block above a megabyte. Each kept pixel must be the one the file holds.
TEST(SampledPicture, KeepOnlyReadsTheKeptRowsOfAFile)
{
    TempFolder folder;
    for (std::int32_t height : {400, -400}) { // bottom-up and top-down
        SCOPED_TRACE(height);
        // A row is 3001 * 3 = 9003 bytes, padded to 9004 in the file.
        const std::filesystem::path path = folder.Write("rows.bmp", Build(Noise(3001, height, 24)));
        const rastrel::Result<rastrel::Picture> streamed =
            rastrel::ReadPictureFile(path, rastrel::PictureStorage::Streamed);
        ASSERT_TRUE(streamed);
        const rastrel::Picture& picture = *streamed;
        std::vector<bool> columns(3001, false), rows(400, false);
        for (std::size_t x = 0; x < columns.size(); x += 7)
            columns[x] = true;
        for (std::size_t y = 0; y < rows.size(); y += 23) // 23 rows of 9 kB apart: read alone
            rows[y] = true;
        // 151 rows of 9004 bytes make 1359604 bytes, so this stretch has to be split and the rows
        // at the seam must still land in their places.
        for (std::size_t y = 100; y <= 250; ++y) // 1.4 MB of neighbours: more than one block
            rows[y] = true;
        // The last row is stored first in a bottom-up file and last in a top-down one, so it
        // covers both ends of the pixel data.
        rows[399] = true;
        const rastrel::Picture kept = picture.KeepOnly(columns, rows);
        for (int y = 0; y < 400; ++y) {
            if (!rows[std::size_t(y)])
                continue;
            // Copied out so that the comparison does not rest on how long a row pointer of the
            // streamed picture stays valid. Both calls must return the same address for the range
            // to make sense.
            const std::vector<std::uint8_t> expected(picture.RawRow(y), picture.RawRow(y) + 3 * 3001);
            const std::uint8_t* raw = kept.RawRow(y);
            // The step matches the columns marked above; the columns between were not kept and
            // would not read as the original.
            for (int x = 0; x < 3001; x += 7)
                ASSERT_EQ(kept.ColourAt(raw, x), picture.ColourAt(expected.data(), x)) << x << "," << y;
        }
    }
}

TEST(SampledPicture, NoLongerDependsOnTheFile)
{
    TempFolder folder;
    const Bytes before = Build(Noise(700, 300, 24));
    const std::filesystem::path path = folder.Write("p.bmp", before);
    const rastrel::Result<rastrel::Picture> kept =
        rastrel::LoadKeptPicture(path, rastrel::SampledStorage{kViewWidth, kViewHeight});
    ASSERT_TRUE(kept);
    const std::vector<Colour> view = Scaled(*kept, kViewWidth, kViewHeight, false);
    const std::vector<Colour> frame = Scaled(*kept, 84, 48, true);

    // Same name and size but new noise, as the generator has moved on. A kept copy that still read
    // the file would now give other colours.
    folder.Write("p.bmp", Build(Noise(700, 300, 24)));
    EXPECT_EQ(Scaled(*kept, kViewWidth, kViewHeight, false), view);
    std::filesystem::remove(path);
    EXPECT_EQ(Scaled(*kept, 84, 48, true), frame);
}

// Reading a row or column that was not kept gives the nearest kept one: the copy stays safe
// to read everywhere, and the pixels kept read as they were.
TEST(SampledPicture, KeepOnlyReadsUnkeptPixelsFromTheNearestKeptOnes)
{
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        const rastrel::Picture picture = MustDecode(Build(Noise(11, 7, bits)));
        std::vector<bool> columns(11, false), rows(7, false);
        for (int x : {2, 3, 7})
            columns[std::size_t(x)] = true;
        for (int y : {0, 4})
            rows[std::size_t(y)] = true;
        const rastrel::Picture kept = picture.KeepOnly(columns, rows);
        // Ties go to the lower neighbour: column 5 lies two away from both 3 and 7 and reads 3,
        // and row 2 lies between 0 and 4 and reads 0.
        const int nearestColumn[11] = {2, 2, 2, 3, 3, 3, 7, 7, 7, 7, 7};
        const int nearestRow[7] = {0, 0, 0, 4, 4, 4, 4};
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 11; ++x) {
                const std::uint8_t* raw = kept.RawRow(y);
                const std::uint8_t* original = picture.RawRow(nearestRow[y]);
                EXPECT_EQ(kept.ColourAt(raw, x), picture.ColourAt(original, nearestColumn[x])) << x << "," << y;
                // Only palette pictures have indexes. Comparing them is stricter than comparing
                // colours, since two random entries could be alike.
                if (bits <= 8) {
                    EXPECT_EQ(kept.IndexAt(raw, x), picture.IndexAt(original, nearestColumn[x])) << x << "," << y;
                }
            }
        // A copy of a copy keeps what both keep.
        const rastrel::Picture again = kept.KeepOnly(std::vector<bool>(11, true), rows);
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(again.ColourAt(again.RawRow(4), x), kept.ColourAt(kept.RawRow(4), x));
    }
}
