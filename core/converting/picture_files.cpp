#include "core/converting/picture_files.h"

#include <memory>
#include <optional>
#include <string>

#include "core/reading/picture_kinds.h"
#include "core/platform/byte_source.h"
#include "core/platform/file_names.h"

namespace rastrel {

Result<Picture> ReadPictureFile(const std::filesystem::path& path, PictureStorage storage)
{
    // Only a kind with a decoder keeps a Picture; the others stream rows into a sampler.
    const std::optional<PictureKind> kind = PictureKindOf(path);
    const DecodePicture decode = kind ? KindRow(*kind).decode : nullptr;
    if (!decode)
        return Error::WithDetail(ErrorCode::UnknownExtension, ExtensionOf(path));

    Result<std::shared_ptr<FileSource>> file = FileSource::Open(path);
    if (!file)
        return file.Failure();
    Result<Picture> picture = decode(*file, kMaxPictureBytes);
    if (picture && storage == PictureStorage::InMemory)
        return picture->Detached();
    return picture;
}

} // namespace rastrel
