// On Windows the converter sets no handler for the signals that end it (cli/main.cpp), so no
// list is kept.
#include "core/platform/pending_files.h"

namespace rastrel {

void AddPendingFile(const std::filesystem::path&) {}
void DropPendingFile(const std::filesystem::path&) {}
void RemovePendingFiles() noexcept {}

} // namespace rastrel
