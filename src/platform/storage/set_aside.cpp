#include "platform/storage/set_aside.h"

#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/storage_error.h"

namespace velkor::platform {
namespace {

// Whether anything is at the path. Throws StorageError when the folder cannot be
// looked into, so nothing is ever renamed over what could not be seen.
bool Taken(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return false;
  }
  if (error) {
    throw StorageError(fmt::format("cannot look at {}: {}", path.string(), error.message()));
  }
  return true;
}

// The first name of <file>.bad, <file>.bad.1, … free for the file and its companions.
std::filesystem::path FreeBadPath(const std::filesystem::path& file,
                                  std::initializer_list<std::string_view> companionSuffixes) {
  const auto free = [companionSuffixes](const std::string& candidate) {
    if (Taken(candidate)) {
      return false;
    }
    for (const std::string_view suffix : companionSuffixes) {
      if (Taken(candidate + std::string(suffix))) {
        return false;
      }
    }
    return true;
  };
  const std::string base = file.string() + ".bad";
  std::string candidate = base;
  for (int number = 1; !free(candidate); ++number) {
    candidate = fmt::format("{}.{}", base, number);
  }
  return candidate;
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) {
    throw StorageError(fmt::format("cannot move {} to {}: {}", from.string(), to.string(), error.message()));
  }
}

}  // namespace

std::filesystem::path SetAside(const std::filesystem::path& file,
                               std::initializer_list<std::string_view> companionSuffixes) {
  const std::filesystem::path aside = FreeBadPath(file, companionSuffixes);
  Rename(file, aside);
  for (const std::string_view suffix : companionSuffixes) {
    const std::filesystem::path companion = file.string() + std::string(suffix);
    if (Taken(companion)) {
      Rename(companion, aside.string() + std::string(suffix));
    }
  }
  return aside;
}

}  // namespace velkor::platform
