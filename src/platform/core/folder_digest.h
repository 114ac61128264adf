#pragma once

#include <cstdint>
#include <filesystem>

namespace velkor::platform {

// A digest of everything in a folder: the relative path, size and bytes of each
// regular file under it, in path order (FNV-1a, 64 bits). Any changed, added, removed
// or renamed file changes it. Entries that are not regular files are passed over and
// never opened; a file that cannot be read counts by its path alone.
std::uint64_t FolderDigest(const std::filesystem::path& folder);

}  // namespace velkor::platform
