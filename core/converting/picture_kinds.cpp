/*
 * Ties each picture kind to its extensions and reading functions in one table, and answers
 * questions about kinds by walking it. A path leads to a kind through PictureKindOf, and the kind
 * to its row through KindRow, whose function pointers do the reading. The adapters here give the
 * bitmap, PBM and XBM readers the signature that the table's pointers need.
 */
#include "core/converting/picture_kinds.h"

#include "core/converting/library_readers.h"
#include "core/converting/picture_rows.h"
#include "core/platform/file_names.h"
#include "core/reading/bmp_reader.h"
#include "core/reading/pbm_reader.h"
#include "core/reading/xbm_reader.h"

namespace rastrel {

namespace {

// The bitmap reader is the program's own: every build has it.
std::string ReadBitmap(const std::shared_ptr<const ByteSource>& bytes, PictureSampler& sampler,
                       const ReadingSettings& settings, int&)
{
    // The bitmap is decoded before the sampler is touched, so a failed load leaves the sampler as
    // it was.
    const PictureLoad load = DecodeBitmap(bytes, settings.maxBytes);
    if (!load)
        return load.error;
    // Ink is kept, so that thin lines of a one-bit bitmap survive a shrink.
    FeedPicture(*load.picture, sampler, true);
    return {};
}

// The two one-bit kinds that firmware and X11 tools write are ours too.
std::string ReadPortableBitmap(const std::shared_ptr<const ByteSource>& bytes, PictureSampler& sampler,
                               const ReadingSettings& settings, int&)
{
    return ReadPbm(*bytes, sampler, settings.maxBytes);
}

// ReadXbm takes neither a byte limit nor a background, so the settings go unused.
std::string ReadXBitmap(const std::shared_ptr<const ByteSource>& bytes, PictureSampler& sampler,
                        const ReadingSettings&, int&)
{
    return ReadXbm(*bytes, sampler);
}

} // namespace

const std::vector<PictureKindRow>& PictureKinds()
{
    // Made on first use: the library readers are constants of another file.
    static const std::vector<PictureKindRow> kinds = {
        {PictureKind::Bmp, "BMP", {"bmp"}, ReadBitmap, nullptr},
        {PictureKind::Png, "PNG", {"png"}, kPngRows, nullptr},
        {PictureKind::Jpeg, "JPEG", {"jpg", "jpeg"}, kJpegRows, nullptr},
        {PictureKind::Gif, "GIF", {"gif"}, kGifRows, kGifFrames},
        {PictureKind::Pbm, "PBM", {"pbm"}, ReadPortableBitmap, nullptr},
        {PictureKind::Xbm, "XBM", {"xbm"}, ReadXBitmap, nullptr},
    };
    return kinds;
}

// A value outside the table would get the first row, the bitmap's.
const PictureKindRow& KindRow(PictureKind kind)
{
    for (const PictureKindRow& row : PictureKinds())
        if (row.kind == kind)
            return row;
    return PictureKinds().front(); // every kind has its row
}

std::optional<PictureKind> PictureKindOf(const std::filesystem::path& path)
{
    const std::string extension = ExtensionOf(path);
    for (const PictureKindRow& row : PictureKinds())
        for (const std::string& known : row.extensions)
            if (EqualsIgnoringCase(extension, known.c_str()))
                return row.kind;
    return std::nullopt;
}

// The pointers stay valid because the table is static and const.
std::vector<const PictureKindRow*> ReadableKinds()
{
    std::vector<const PictureKindRow*> readable;
    for (const PictureKindRow& row : PictureKinds())
        if (row.read)
            readable.push_back(&row);
    return readable;
}

// The table stores extensions bare, so the dot is added here: "jpg" becomes ".jpg".
std::vector<std::string> ReadableExtensions()
{
    std::vector<std::string> extensions;
    for (const PictureKindRow* row : ReadableKinds())
        for (const std::string& extension : row->extensions)
            extensions.push_back("." + extension);
    return extensions;
}

} // namespace rastrel
