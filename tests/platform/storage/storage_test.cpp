/*
 * Checks how the data folder is chosen, how a store is opened in it, and what happens when the
 * file found there is damaged. Storage is reached through static calls and holds one open store,
 * so opening another folder closes the one before. The damage tests rely on this: they write a
 * good store, close it, spoil its bytes, and open the folder again. For a writable open the
 * damaged file must survive byte for byte under another name while a fresh store takes its place.
 */
#include "platform/storage/storage.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/storage_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

// Sets an environment variable for one scope and restores the old value after.
class ScopedVariable {
 public:
  // A null value removes the variable for the scope, which differs from setting it to an empty
  // string.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // Copied into a string, because the setenv below may invalidate the pointer from getenv.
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
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set at all, so the destructor removes it instead of leaving an
  // empty one.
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
    // Both objects end with each round, so every case starts from the real environment.
    const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(ResolveDataFolder(c.option), std::filesystem::path(c.folder)) << c.folder;
  }
}

TEST(Storage, WritableOpenCreatesTheFolderAndItsStore) {
  const platform::TempFolder temp;
  const std::filesystem::path folder = temp.Path() / "a" / "b";
  Storage::Open(folder);
  Storage::Prefs().SetInt("NumberCoins", 9);
  EXPECT_EQ(Storage::Folder(), folder);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite3"));
}

TEST(Storage, ReadOnlyOpenOfAMissingFolderChangesNothing) {
  const platform::TempFolder temp;
  const std::filesystem::path folder = temp.Path() / "none";
  Storage::Open(folder, StorageAccess::ReadOnly);
  EXPECT_EQ(Storage::Prefs().GetInt("NumberCoins", 4), 4);
  // A read-only open must not create the folder, even after a read has returned the caller's
  // default.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Runs SQL on its own connection to the database, which stays open while `during`
// runs.
void Sql(const std::filesystem::path& file, const char* sql, const std::function<void()>& during = {}) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this function only, and the caller goes on. It also requires the
  // function to return void.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Runs before the close, because closing the last connection folds the log into the main file
  // and deletes it.
  if (during) during();
  sqlite3_close(db);
}

// The page size from the database header: two bytes, big-endian, at offset 16.
std::size_t PageSize(const std::string& bytes) {
  // The casts to unsigned char keep bytes above 0x7f from turning negative. Bytes 0x10 0x00 give
  // 16 << 8 | 0 = 4096.
  return static_cast<std::size_t>(static_cast<unsigned char>(bytes[16])) << 8 |
         static_cast<unsigned char>(bytes[17]);
}

class DamagedStoreTest : public ::testing::Test {
 protected:
  // A store of the game holding coins, closed, so that everything is in its main file.
  void WriteGoodStore() {
    // The old store is closed first, so that its files are not deleted under an open connection.
    // Files set aside in earlier rounds stay, and the expected names count on that.
    CloseStore();
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
      std::filesystem::remove(File(name));
    }
    Storage::Open(temp.Path());
    Storage::Prefs().SetInt("NumberCoins", 250);
    Storage::Prefs().SetString("LastDayPlay", "12/23/2026 12:00:00 AM");
    CloseStore();
  }
  void CloseStore() { Storage::Open(temp.Path() / "elsewhere"); }

  std::filesystem::path File(const std::string& name) const { return temp.Path() / name; }

  platform::TempFolder temp;
};

TEST_F(DamagedStoreTest, IsSetAsideWithOneErrorLineForAFreshStore) {
  struct Case {
    const char* damage;
    std::function<void(const std::filesystem::path& file)> apply;
  };
  const Case cases[] = {
      {"not a database", [](const auto& file) { WriteText(file, "player notes, long enough to fill a database header"); }},
      {"cut short in its last page",
       [](const auto& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2048); }},
      {"a page header overwritten",
       [](const auto& file) {
         std::string bytes = ReadText(file);
         // Pages follow one another without gaps, so the offset of one page size is the start of
         // the second page. Its first byte tells the kind of page, and 0xff is no valid kind.
         bytes.replace(PageSize(bytes), 16, std::string(16, '\xff'));
         WriteText(file, bytes);
       }},
      {"a letter of a key changed, which SQLite's own check does not see",
       [](const auto& file) {
         std::string bytes = ReadText(file);
         // The key keeps its length, so the record remains well formed and only the row's digest
         // can tell. The search relies on the text lying unencoded in the main file.
         bytes[bytes.find("NumberCoins")] = 'n';
         WriteText(file, bytes);
       }},
      {"a digit of a text value changed",
       [](const auto& file) {
         std::string bytes = ReadText(file);
         // The date becomes 22/23/2026, again the same length.
         bytes[bytes.find("12/23/2026")] = '2';
         WriteText(file, bytes);
       }},
      {"tables of another layout",
       [](const auto& file) {
         std::filesystem::remove(file);
         // A valid database with a table of the right name, so only its columns give it away.
         Sql(file, "CREATE TABLE prefs (name TEXT, amount INTEGER)");
       }},
      {"not a database, with its own log of a later change beside it",
       [](const auto& file) {
         std::string log;
         // Automatic checkpoints are off, so the change to 300 stays in the log. The log is copied
         // while the connection is open and put back later beside the spoiled main file.
         Sql(file, "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET value = 300 WHERE key = 'NumberCoins'",
             [&] { log = ReadText(file.string() + "-wal"); });
         ASSERT_FALSE(log.empty());
         WriteText(file, "player notes, long enough to fill a database header");
         WriteText(file.string() + "-wal", log);
       }},
  };
  const std::filesystem::path file = File("prefs.sqlite3");
  int number = 0;
  for (const Case& c : cases) {
    WriteGoodStore();
    c.apply(file);
    const std::string damaged = ReadText(file);
    const bool withLog = std::filesystem::exists(file.string() + "-wal");
    const std::string log = withLog ? ReadText(file.string() + "-wal") : "";
    // Seven cases run in one folder: the first is kept as ".bad", the second as ".bad.1", the last
    // as ".bad.6".
    const std::filesystem::path aside =
        number == 0 ? File("prefs.sqlite3.bad") : File(fmt::format("prefs.sqlite3.bad.{}", number));
    ++number;

    // Created after the damage is done, so it counts only what this open logs.
    LogCapture capture;
    Storage::Open(temp.Path());
    ASSERT_EQ(capture.Entries().size(), 1u) << c.damage;
    const LogEntry& line = capture.Entries()[0];
    EXPECT_EQ(line.level, LogLevel::Error) << c.damage;
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << c.damage << ": " << line.text;
    EXPECT_NE(line.text.find(fmt::format("kept as {}; starting with fresh preferences", aside.string())),
              std::string::npos)
        << c.damage << ": " << line.text;
    EXPECT_EQ(ReadText(aside), damaged) << c.damage;
    if (withLog) {
      // The log has to move along with its file. Left behind, it would lie beside the fresh store
      // under the name SQLite looks for.
      EXPECT_EQ(ReadText(aside.string() + "-wal"), log) << c.damage;
    }

    EXPECT_FALSE(Storage::Prefs().HasKey("NumberCoins")) << c.damage;
    Storage::Prefs().SetInt("countInDay", 2);
    // Opening the folder again must find the fresh store in good order: still one log line in
    // total, and the 2 just written.
    Storage::Open(temp.Path());
    EXPECT_EQ(capture.Entries().size(), 1u) << c.damage;
    EXPECT_EQ(Storage::Prefs().GetInt("countInDay"), 2) << c.damage;
    EXPECT_FALSE(Storage::Prefs().HasKey("NumberCoins")) << c.damage;
  }
}

TEST_F(DamagedStoreTest, ReadOnlyOpenReportsItAndMovesNothing) {
  WriteGoodStore();
  WriteText(File("prefs.sqlite3"), "player notes, long enough to fill a database header");
  // Without write access there is no fresh store to fall back on, so the error reaches the caller
  // and the file stays in place.
  EXPECT_THROW(Storage::Open(temp.Path(), StorageAccess::ReadOnly), DamagedStoreError);
  EXPECT_EQ(ReadText(File("prefs.sqlite3")), "player notes, long enough to fill a database header");
  EXPECT_FALSE(std::filesystem::exists(File("prefs.sqlite3.bad")));
}

}  // namespace
}  // namespace velkor::platform
