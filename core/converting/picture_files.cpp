#include "core/converting/picture_files.h"

#include <memory>
#include <string>

#include "core/converting/picture_kinds.h"
#include "core/platform/byte_source.h"
#include "core/platform/file_names.h"
#include "core/reading/bmp_reader.h"

namespace rastrel {

Result<Picture> ReadPictureFile(const std::filesystem::path& path, PictureStorage storage)
{
    // The other kinds' readers stream rows into a sampler and keep no Picture.
    if (PictureKindOf(path) != PictureKind::Bmp)
        return Error::WithDetail(ErrorCode::UnknownExtension, ExtensionOf(path));

    std::string reason;
    std::shared_ptr<FileSource> file = FileSource::Open(path, reason);
    if (!file)
        return Error::FileRefused(FileAction::Open, path, std::move(reason));
    Result<Picture> picture = DecodeBitmap(file);
    if (picture && storage == PictureStorage::InMemory)
        return picture->Detached();
    return picture;
}

} // namespace rastrel
