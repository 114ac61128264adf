#include "platform/storage/storage.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/storage_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

constexpr const char* kPreferencesFile = "prefs.sqlite3";

struct StorageState {
  std::filesystem::path folder;
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<FolderLock> lock;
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

// The values of a store as the game would find them, without changing its files: the
// store and its logs are copied aside and the copy is opened as the game opens a
// store, so what a program killed mid-write left (a log to replay or roll back, an
// empty file, no table yet) reads as the game reads it. Errors name the store itself.
std::unique_ptr<Preferences> ReadStoreAsItStands(const std::filesystem::path& file) {
  const TempFolder copy;
  const std::filesystem::path copied = copy.Path() / file.filename();
  const auto named = [&](const StorageError& error) {
    std::string message = error.what();
    for (std::size_t at; (at = message.find(copied.string())) != std::string::npos;) {
      message.replace(at, copied.string().size(), file.string());
    }
    return message;
  };
  try {
    for (const char* suffix : {"", "-wal", "-journal"}) {
      const std::filesystem::path from = file.string() + suffix;
      std::error_code error;
      if (!std::filesystem::exists(from, error) && !error) continue;
      std::filesystem::copy_file(from, copied.string() + suffix, error);
      if (error) throw StorageError(fmt::format("cannot read preferences {}: {}", from.string(), error.message()));
    }
    auto prefs = std::make_unique<Preferences>(copied, StorageAccess::ReadWrite);
    prefs->Detach();
    return prefs;
  } catch (const DamagedStoreError& error) {
    throw DamagedStoreError(named(error));
  } catch (const StorageError& error) {
    throw StorageError(named(error));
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

void Storage::Lock(const std::filesystem::path& folder) {
  StorageState& state = State();
  if (state.lock && state.lock->folder() == folder) return;
  state.lock.reset();
  state.lock = std::make_unique<FolderLock>(folder);
}

void Storage::Open(const std::filesystem::path& folder, StorageAccess access) {
  StorageState& state = State();
  state.prefs.reset();
  state.folder = folder;
  const std::filesystem::path prefsFile = PreferencesFile(folder);
  if (access == StorageAccess::ReadWrite) {
    Lock(folder);
    // The folder may have gone since this process locked it (a tool that removed it).
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      throw StorageError(fmt::format("cannot create data folder {}: {}", folder.string(), error.message()));
    }
    state.prefs = OpenWritablePreferences(prefsFile);
    return;
  }
  std::error_code error;
  const bool exists = std::filesystem::exists(prefsFile, error);
  if (error) {
    throw StorageError(fmt::format("cannot look at {}: {}", prefsFile.string(), error.message()));
  }
  state.prefs = exists ? ReadStoreAsItStands(prefsFile) : std::make_unique<Preferences>();
}

std::filesystem::path Storage::PreferencesFile(const std::filesystem::path& folder) { return folder / kPreferencesFile; }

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
