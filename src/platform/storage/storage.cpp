/*
 * Keeps one preferences store and its folder for the whole process, in a function-local static
 * that the Storage methods share. Opening for writing creates the folder and recovers from a
 * damaged store; opening for reading changes nothing on disk. Folder and Prefs open the default
 * folder when no store is held, so a caller that wants another one calls Open first.
 */
#include "platform/storage/storage.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/storage/set_aside.h"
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

// A writable store, or a fresh one in its place when the file is damaged: the damaged
// file and its log are kept beside it, untouched, with one error line. When even that
// fails the run keeps its preferences in memory only, rather than not starting.
std::unique_ptr<Preferences> OpenWritablePreferences(const std::filesystem::path& file) {
  // Only damage is handled here: any other StorageError from this first open goes on to the
  // caller.
  try {
    return std::make_unique<Preferences>(file, StorageAccess::ReadWrite);
  } catch (const DamagedStoreError& damage) {
    try {
      // SQLite finds its log by the database's name, so the log must move too or it would lie
      // beside the fresh file.
      const std::filesystem::path aside = SetAside(file, {"-wal", "-shm"});
      auto fresh = std::make_unique<Preferences>(file, StorageAccess::ReadWrite);
      Log::Error(fmt::format("{}; kept as {}; starting with fresh preferences", damage.what(),
                             aside.string()));
      // DamagedStoreError is a StorageError, so this catch also covers a second open that finds
      // damage, besides a failed rename.
      return fresh;
    } catch (const StorageError& error) {
      Log::Error(fmt::format("{}; {}; preferences are kept in memory only this run", damage.what(),
                             error.what()));
      return std::make_unique<Preferences>();
    }
  }
}

// A variable set to an empty string counts as unset, so it never yields a relative path such as
// "velkor".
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
  // The old store is released before another opens, and if a step below throws, the null pointer
  // marks storage as not open.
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
    state.prefs = OpenWritablePreferences(prefsFile);
    return;
  }
  std::error_code error;
  const bool exists = std::filesystem::exists(prefsFile, error);
  // A missing file is no error here; error is set only when its presence cannot be determined.
  if (error) {
    throw StorageError(fmt::format("cannot look at {}: {}", prefsFile.string(), error.message()));
  }
  state.prefs = exists ? std::make_unique<Preferences>(prefsFile, access) : std::make_unique<Preferences>();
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
