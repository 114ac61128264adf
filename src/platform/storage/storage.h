#pragma once

#include <filesystem>

#include "platform/storage/preferences.h"

namespace velkor::platform {

// The persistent data folder: the --data-dir option when given, else
// $XDG_DATA_HOME/velkor, else ~/.local/share/velkor.
std::filesystem::path ResolveDataFolder(const std::filesystem::path& dataDirOption);

// The application's persistent data: its folder and the preferences store
// "prefs.sqlite3" in it. Opened once at start; first use opens the default folder.
class Storage {
 public:
  // Opens folder and its preferences store, replacing any open one. A writable folder
  // is created when missing, and a damaged store in it is set aside as
  // prefs.sqlite3.bad (or .bad.N) for a fresh one, with one error line. A read-only
  // folder is never changed: its store is read as the game would find it (a copy of
  // it is opened, so a log a killed program left is applied there), and a missing
  // store reads as empty. Throws StorageError when the folder cannot be created, or
  // (read-only) its store cannot be read, DamagedStoreError when it is damaged.
  // A writable open first takes the folder's lock (Lock).
  static void Open(const std::filesystem::path& folder,
                   StorageAccess access = StorageAccess::ReadWrite);
  // Claims the folder for this process alone until another folder is claimed or the
  // process ends; claiming the folder already held keeps its lock. Throws
  // FolderInUseError when another game holds it (nothing in it is touched),
  // StorageError when the folder cannot be created or locked.
  static void Lock(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();
  // The preferences store of a data folder.
  static std::filesystem::path PreferencesFile(const std::filesystem::path& folder);
  static Preferences& Prefs();
};

}  // namespace velkor::platform
