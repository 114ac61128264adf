#include "platform/storage/storage.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/storage_error.h"

namespace velkor::platform {
namespace {

constexpr const char* kPreferencesFile = "prefs.sqlite3";

struct StorageState {
  std::filesystem::path folder;
  std::unique_ptr<Preferences> prefs;
};

StorageState& State() {
  static StorageState state;
  return state;
}

const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::filesystem::path& dataDirOption) {
  if (!dataDirOption.empty()) {
    return dataDirOption;
  }
  if (const char* dataHome = NonEmptyVariable("XDG_DATA_HOME")) {
    return std::filesystem::path(dataHome) / "velkor";
  }
  if (const char* home = NonEmptyVariable("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "velkor";
  }
  throw StorageError("cannot find the data folder: neither XDG_DATA_HOME nor HOME is set");
}

void Storage::Open(const std::filesystem::path& folder, StorageAccess access) {
  StorageState& state = State();
  state.prefs.reset();
  state.folder = folder;
  const std::filesystem::path prefsFile = folder / kPreferencesFile;
  if (access == StorageAccess::ReadWrite) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      throw StorageError(
          fmt::format("cannot create data folder {}: {}", folder.string(), error.message()));
    }
  } else if (!std::filesystem::exists(prefsFile)) {
    state.prefs = std::make_unique<Preferences>();
    return;
  }
  state.prefs = std::make_unique<Preferences>(prefsFile, access);
}

const std::filesystem::path& Storage::Folder() {
  if (!State().prefs) {
    Open(ResolveDataFolder({}));
  }
  return State().folder;
}

Preferences& Storage::Prefs() {
  if (!State().prefs) {
    Open(ResolveDataFolder({}));
  }
  return *State().prefs;
}

}  // namespace velkor::platform
