#include "platform/storage/storage.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

// Sets an environment variable for one scope and restores the old value after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ResolveDataFolder, PrefersTheOptionThenXdgDataHomeThenHome) {
  struct Case {
    const char* option;
    const char* xdgDataHome;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/srv/velkor", "/xdg", "/home/p", "/srv/velkor"},
      {"", "/xdg", "/home/p", "/xdg/velkor"},
      {"", "", "/home/p", "/home/p/.local/share/velkor"},
      {"", nullptr, "/home/p", "/home/p/.local/share/velkor"},
  };
  for (const Case& c : cases) {
    const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(ResolveDataFolder(c.option), std::filesystem::path(c.folder)) << c.folder;
  }
}

TEST(Storage, WritableOpenCreatesTheFolderAndItsStore) {
  const test::TempFolder temp;
  const std::filesystem::path folder = temp.Path() / "a" / "b";
  Storage::Open(folder);
  Storage::Prefs().SetInt("NumberCoins", 9);
  EXPECT_EQ(Storage::Folder(), folder);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite3"));
}

TEST(Storage, ReadOnlyOpenOfAMissingFolderChangesNothing) {
  const test::TempFolder temp;
  const std::filesystem::path folder = temp.Path() / "none";
  Storage::Open(folder, StorageAccess::ReadOnly);
  EXPECT_EQ(Storage::Prefs().GetInt("NumberCoins", 4), 4);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace velkor::platform
