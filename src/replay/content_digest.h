#pragma once

#include <cstdint>

namespace velkor {

// The digest of the running game's content folder (platform::FolderDigest), worked
// out once per game session.
std::uint64_t CurrentContentDigest();

}  // namespace velkor
