/*
 * Keeps one table of picture formats and answers lookups from it: the row of a kind, the kind a
 * path's extension names, and what this build can read. The PBM and XBM readers return only a
 * status, so small adapters turn success into a frame count of 1 to fit the table's function type.
 * The references and pointers handed out lead into that static table, which stays unchanged once
 * built.
 */
#include "core/reading/picture_kinds.h"

#include "core/platform/file_names.h"
#include "core/reading/bmp_reader.h"
#include "core/reading/library_readers.h"
#include "core/reading/pbm_reader.h"
#include "core/reading/xbm_reader.h"

namespace rastrel {

namespace {

// The two one-bit kinds that firmware and X11 tools write are ours, as the bitmap reader is.
Result<int> ReadPortableBitmap(const std::shared_ptr<const ByteSource>& bytes, RowSink& sink,
                               const ReadingSettings& settings)
{
    // The background is not passed on: only the byte limit reaches this reader.
    return StillPicture(ReadPbm(*bytes, sink, settings.maxBytes));
}

Result<int> ReadXBitmap(const std::shared_ptr<const ByteSource>& bytes, RowSink& sink, const ReadingSettings& settings)
{
    return StillPicture(ReadXbm(*bytes, sink, settings.maxBytes));
}

} // namespace

const std::vector<PictureKindRow>& PictureKinds()
{
    // Made on first use: the library readers are constants of another file.
    static const std::vector<PictureKindRow> kinds = {
        {PictureKind::Bmp, "BMP", {"bmp"}, nullptr, DecodeBitmap, nullptr},
        {PictureKind::Png, "PNG", {"png"}, kPngRows, nullptr, nullptr},
        {PictureKind::Jpeg, "JPEG", {"jpg", "jpeg"}, kJpegRows, nullptr, nullptr},
        {PictureKind::Gif, "GIF", {"gif"}, kGifRows, nullptr, kGifFrames},
        {PictureKind::Pbm, "PBM", {"pbm"}, ReadPortableBitmap, nullptr, nullptr},
        {PictureKind::Xbm, "XBM", {"xbm"}, ReadXBitmap, nullptr, nullptr},
    };
    return kinds;
}

const PictureKindRow& KindRow(PictureKind kind)
{
    for (const PictureKindRow& row : PictureKinds())
        if (row.kind == kind)
            return row;
    // Reached only for a value without a row; the caller then gets the BMP row, the first in the
    // table.
    return PictureKinds().front(); // every kind has its row
}

std::optional<PictureKind> PictureKindOf(const std::filesystem::path& path)
{
    const std::string extension = ExtensionOf(path);
    // The first match in table order wins, so an extension must not stand in two rows.
    for (const PictureKindRow& row : PictureKinds())
        for (const std::string& known : row.extensions)
            if (EqualsIgnoringCase(extension, known.c_str()))
                return row.kind;
    return std::nullopt;
}

std::vector<const PictureKindRow*> ReadableKinds()
{
    std::vector<const PictureKindRow*> readable;
    // Bound by reference on purpose: the address kept must be that of the table's row, not of a
    // loop copy.
    for (const PictureKindRow& row : PictureKinds())
        if (row.Readable())
            readable.push_back(&row);
    return readable;
}

std::vector<std::string> ReadableExtensions()
{
    std::vector<std::string> extensions;
    // A kind may add several entries: a readable JPEG gives ".jpg" and ".jpeg".
    for (const PictureKindRow* row : ReadableKinds())
        for (const std::string& extension : row->extensions)
            extensions.push_back("." + extension);
    return extensions;
}

} // namespace rastrel
