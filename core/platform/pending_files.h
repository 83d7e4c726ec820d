#pragma once

#include <filesystem>

namespace rastrel {

// The temporary files being written, which a signal that ends the program removes first
// (RemovePendingFiles), so that an interrupted run leaves nothing behind.
void AddPendingFile(const std::filesystem::path& path);
void DropPendingFile(const std::filesystem::path& path);

// Removes every pending file. Safe in a signal handler on POSIX systems, where it only
// unlinks; a no-op elsewhere.
void RemovePendingFiles() noexcept;

} // namespace rastrel
