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
  // is created when missing; a read-only one is never changed, and a missing store
  // reads as empty. Throws StorageError.
  static void Open(const std::filesystem::path& folder,
                   StorageAccess access = StorageAccess::ReadWrite);
  static const std::filesystem::path& Folder();
  static Preferences& Prefs();
};

}  // namespace velkor::platform
