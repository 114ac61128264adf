#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace velkor::platform {

// Moves a damaged file out of the way, untouched, so that a fresh one can take its
// place without losing the player's bytes: it becomes the first free name of
// <file>.bad, <file>.bad.1, <file>.bad.2, … Files that belong with it, named by the
// file's name and a suffix ("-wal"), move along under the new name and the same suffix.
// Returns the new name. Throws StorageError when the file cannot be moved.
std::filesystem::path SetAside(const std::filesystem::path& file,
                               std::initializer_list<std::string_view> companionSuffixes = {});

}  // namespace velkor::platform
