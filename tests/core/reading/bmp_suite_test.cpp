// Runs every file of the shared bitmap suite through the reader: files with a reference
// rendering must decode to its red, green and blue; files that the suite's table says to
// refuse must be refused with the right message; nothing may crash (run under sanitizers).
// Qt reads the reference PNGs only; the reader under test is ours.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "tests/core/support/error_of.h"
#include "core/converting/kept_picture.h"
#include "core/converting/picture_files.h"
#include "core/reading/bmp_reader.h"
#include "core/platform/error_text.h"
#include "core/converting/picture_sampling.h"
#include "core/frame/pixel_frame.h"

namespace fs = std::filesystem;

namespace {

// Either covers rows whose verdict allows both outcomes or names neither. Such a file need not
// decode, but both ways of storing it must still report the same error, and if it decodes its
// pixels are compared like those of any other file.
enum class Expect { Decode, Refuse, Either };

struct SuiteFile {
    std::string name; // "g/pal1.bmp"
    Expect expect;
    std::string message; // for refusals with a fixed message, else empty
};

const fs::path kSuite = RASTREL_BMP_SUITE;

// The last column of the suite README's tables says what a careful reader does.
std::vector<SuiteFile> ReadSuiteTable()
{
    std::ifstream readme(kSuite / "README.md");
    std::vector<SuiteFile> files;
    // The greedy middle part runs to the last pair of bars, and the second group cannot cross a
    // bar, so it holds the last cell whatever the number of columns. Headings and prose do not
    // match and are skipped; trailing white space, a carriage return included, is tolerated.
    const std::regex row(R"(^\| ([bgq]/[^ |]+\.bmp) \|.*\| ([^|]+) \|\s*$)");
    for (std::string line; std::getline(readme, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        const std::string verdict = m[2];
        SuiteFile f{m[1], Expect::Either, {}};
        // Both flags can be set: "SIZE_ERR or decode" contains "or decode" and "ERR", so neither
        // branch below applies and the file stays Either.
        const bool mayDecode = verdict.find("DECODE") != std::string::npos ||
                               verdict.find("or decode") != std::string::npos;
        const bool mayRefuse = verdict.find("REJECT") != std::string::npos ||
                               verdict.find("ERR") != std::string::npos ||
                               verdict.find("NOT_VALID") != std::string::npos;
        if (mayDecode && !mayRefuse)
            f.expect = Expect::Decode;
        else if (mayRefuse && !mayDecode)
            f.expect = Expect::Refuse;
        // Searching backwards from position 0 can match only there, so this tests how the verdict
        // begins. The message may be set for an Either file too, but it is compared only when the
        // file must be refused.
        if (verdict.rfind("SIZE_ERR", 0) == 0)
            f.message = rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory));
        else if (verdict.rfind("NOT_VALID", 0) == 0)
            f.message = std::string("Bitmap image is not valid");
        files.push_back(f);
    }
    // A README that cannot be opened gives an empty table, not an error. The minimum counts in the
    // tests are what turn that into a failure.
    return files;
}

std::string ReferenceFor(const std::string& name)
{
    // "g/pal1.bmp" becomes "reference/g_pal1.png"; the group letter keeps files of the same name
    // in different folders apart.
    const std::string group = name.substr(0, 1);
    const std::string stem = fs::path(name).stem().string();
    return (kSuite / "reference" / (group + "_" + stem + ".png")).string();
}

} // namespace

TEST(BmpSuite, TableCoversEveryFile)
{
    const auto table = ReadSuiteTable();
    std::size_t onDisk = 0;
    // The comparison adds 1 for a bitmap and 0 for anything else, so other files in these folders
    // do not upset the count.
    for (const char* group : {"b", "g", "q"})
        for (const auto& entry : fs::directory_iterator(kSuite / group))
            onDisk += entry.path().extension() == ".bmp";
    EXPECT_EQ(table.size(), onDisk);
    // Equal counts alone would also hold at 0 and 0, so the table must have a plausible size as
    // well.
    EXPECT_GE(table.size(), 80u);
}

TEST(BmpSuite, EveryFileBehavesAsItsTableSays)
{
    int references = 0;
    for (const SuiteFile& f : ReadSuiteTable()) {
        SCOPED_TRACE(f.name);
        const std::string path = (kSuite / f.name).string();
        const rastrel::Result<rastrel::Picture> memory =
            rastrel::ReadPictureFile(path, rastrel::PictureStorage::InMemory);
        const rastrel::Result<rastrel::Picture> streamed =
            rastrel::ReadPictureFile(path, rastrel::PictureStorage::Streamed);
        // Comparing the texts also checks that both readings succeed or fail together, since
        // success gives an empty text.
        EXPECT_EQ(ErrorOf(memory), ErrorOf(streamed));
        if (f.expect == Expect::Decode) {
            EXPECT_TRUE(memory) << ErrorOf(memory);
        }
        if (f.expect == Expect::Refuse) {
            EXPECT_FALSE(memory);
            if (!f.message.empty()) {
                EXPECT_EQ(ErrorOf(memory), f.message);
            }
        }
        if (!memory)
            continue;

        const rastrel::Picture& picture = *memory;
        const rastrel::Picture& other = *streamed;
        const std::string reference = ReferenceFor(f.name);
        QImage image;
        // A reference that is absent or that Qt cannot load leaves the file without one; its two
        // readings are still compared with each other.
        const bool hasReference = fs::exists(reference) && image.load(QString::fromStdString(reference));
        if (hasReference) {
            ++references;
            // The sizes must agree before the loop, which looks up reference pixels by the
            // picture's own coordinates.
            ASSERT_EQ(picture.Width(), image.width());
            ASSERT_EQ(picture.Height(), image.height());
        }
        int mismatches = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            const std::uint8_t* row = picture.RawRow(y);
            const std::uint8_t* otherRow = other.RawRow(y);
            for (int x = 0; x < picture.Width(); ++x) {
                const rastrel::Colour c = picture.ColourAt(row, x);
                ASSERT_EQ(c, other.ColourAt(otherRow, x)) << "in memory and streamed differ at " << x << "," << y;
                if (!hasReference)
                    continue;
                const QRgb expected = image.pixel(x, y);
                if (rastrel::RedOf(c) != qRed(expected) || rastrel::GreenOf(c) != qGreen(expected) ||
                    rastrel::BlueOf(c) != qBlue(expected)) {
                    // Only the first three differing pixels of a file are printed, while the
                    // counter goes on so that the check after the loop reports the full number.
                    if (++mismatches <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": got " << int(rastrel::RedOf(c))
                                      << " " << int(rastrel::GreenOf(c)) << " " << int(rastrel::BlueOf(c))
                                      << ", reference " << (expected & 0xFFFFFF);
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    // Without this minimum the test would pass with no references found, having compared no
    // colours with them.
    EXPECT_GE(references, 40);
}

// The picture page keeps only the rows and columns it samples; for every file of the suite its
// view and its conversions must match those of the whole picture.
TEST(BmpSuite, PicturePageCopyScalesAsTheWholePicture)
{
    constexpr int kViewWidth = 420, kViewHeight = 240;
    // The stride equals the width, so the rows lie without gaps and two results can be compared as
    // whole vectors.
    auto scaled = [](const rastrel::Picture& picture, int width, int height, bool keepInk) {
        std::vector<rastrel::Colour> out(std::size_t(width) * std::size_t(height));
        rastrel::SamplePicture(picture, width, height, out.data(), std::size_t(width), keepInk);
        return out;
    };
    int compared = 0;
    for (const SuiteFile& f : ReadSuiteTable()) {
        SCOPED_TRACE(f.name);
        const std::string path = (kSuite / f.name).string();
        const rastrel::Result<rastrel::Picture> whole =
            rastrel::ReadPictureFile(path, rastrel::PictureStorage::InMemory);
        const rastrel::Result<rastrel::Picture> kept =
            rastrel::LoadKeptPicture(path, rastrel::SampledStorage{kViewWidth, kViewHeight});
        EXPECT_EQ(ErrorOf(kept), ErrorOf(whole));
        if (!whole || !kept)
            continue;
        ++compared;
        // The view is sampled without keepInk and the frame sizes below with it, so the kept rows
        // and columns must serve both settings.
        EXPECT_EQ(scaled(*kept, kViewWidth, kViewHeight, false), scaled(*whole, kViewWidth, kViewHeight, false));
        // Steps of 5 and 3 try a grid of frame sizes from the smallest up; the largest is tried
        // only if a step lands on it.
        for (int w = rastrel::kMinFrameWidth; w <= rastrel::kMaxFrameWidth; w += 5)
            for (int h = rastrel::kMinFrameHeight; h <= rastrel::kMaxFrameHeight; h += 3)
                ASSERT_EQ(scaled(*kept, w, h, true), scaled(*whole, w, h, true)) << w << " x " << h;
    }
    // Files that fail to load are skipped above, so this makes sure that enough pictures were
    // really compared.
    EXPECT_GE(compared, 40);
}
