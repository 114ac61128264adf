/*
 * Checks the key-value store against a real SQLite file in a temporary folder that each test gets
 * anew. The tests write through one Preferences object and then open another on the same file,
 * because only that shows what reached the disk rather than what the first one holds in memory.
 * Trouble is provoked from outside: a full disk through FullDisk, a lock or an edited row through
 * a raw SQLite connection, a file of plain text. LogCapture is created right before the calls
 * whose log lines a test counts.
 */
#include "platform/storage/preferences.h"

#include <sqlite3.h>

#include <fstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/full_disk.h"
#include "platform/storage/storage_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  platform::TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in declaration
  // order. No file exists here until a test creates one.
  std::filesystem::path file = folder.Path() / "prefs.sqlite3";
};

TEST_F(PreferencesTest, MissingKeysReadAsTheCallersDefault) {
  const Preferences prefs(file, StorageAccess::ReadWrite);
  EXPECT_EQ(prefs.GetInt("NumberCoins"), 0);
  EXPECT_EQ(prefs.GetInt("newLevelNotif", -1), -1);
  EXPECT_EQ(prefs.GetFloat("VolumSound"), 0.0f);
  EXPECT_EQ(prefs.GetFloat("VolumSound", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("LastDayPlay"), "");
  EXPECT_EQ(prefs.GetString("LastDayPlay", "never"), "never");
  // Asking for a missing key must not create it, whatever default was returned above.
  EXPECT_FALSE(prefs.HasKey("NumberCoins"));
}

TEST_F(PreferencesTest, EveryTypeSurvivesReopeningAndReadsOnlyAsItsOwnType) {
  {
    // The inner scope closes this store before the next one opens, so the values checked below can
    // come only from the file.
    Preferences prefs(file, StorageAccess::ReadWrite);
    prefs.SetInt("NumberCoins", 250);
    prefs.SetInt("newLevelNotif", -1);
    prefs.SetFloat("VolumSound", 0.8f);
    prefs.SetString("LastDayPlay", "12/23/2026 12:00:00 AM");
    // Replaces the 250 set above: a key holds one value, the last one set, so reopening gives 251.
    prefs.SetInt("NumberCoins", 251);
  }
  const Preferences prefs(file, StorageAccess::ReadWrite);
  EXPECT_EQ(prefs.GetInt("NumberCoins"), 251);
  EXPECT_EQ(prefs.GetInt("newLevelNotif"), -1);
  EXPECT_EQ(prefs.GetFloat("VolumSound"), 0.8f);
  EXPECT_EQ(prefs.GetString("LastDayPlay"), "12/23/2026 12:00:00 AM");
  // A value of another type counts as missing and is not converted: the int 251 does not read as
  // 251.0f, and the caller's 7 comes back instead.
  EXPECT_EQ(prefs.GetFloat("NumberCoins", 7.0f), 7.0f);
  EXPECT_EQ(prefs.GetInt("VolumSound", 7), 7);
  EXPECT_EQ(prefs.GetString("NumberCoins", "none"), "none");
}

TEST_F(PreferencesTest, EachSetterIsCommittedAtOnceInAWriteAheadLog) {
  // The writer stays open through the whole test. SQLite removes the log when the last connection
  // closes cleanly, and the reader has to find the 3 without any close having flushed it.
  Preferences writer(file, StorageAccess::ReadWrite);
  writer.SetInt("countInDay", 3);
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
  const Preferences reader(file, StorageAccess::ReadOnly);
  EXPECT_EQ(reader.GetInt("countInDay"), 3);
}

TEST_F(PreferencesTest, KeysAreDataNeverSql) {
  // Pasted between quotes into a statement, this key would end the string literal and drop the
  // table. It must come back as a plain key, with NumberCoins intact beside it.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  {
    Preferences prefs(file, StorageAccess::ReadWrite);
    prefs.SetInt("NumberCoins", 5);
    prefs.SetString(hostile, "it's \"quoted\"");
  }
  const Preferences prefs(file, StorageAccess::ReadWrite);
  EXPECT_EQ(prefs.GetInt("NumberCoins"), 5);
  EXPECT_EQ(prefs.GetString(hostile), "it's \"quoted\"");
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheStoreOnDisk) {
  {
    Preferences prefs(file, StorageAccess::ReadWrite);
    prefs.SetInt("NumberCoins", 5);
    prefs.SetFloat("VolumMusic", 0.3f);
    prefs.DeleteAll();
    // The object that deleted must see the key gone at once; the store opened below then proves
    // the same for the file.
    EXPECT_FALSE(prefs.HasKey("NumberCoins"));
  }
  const Preferences prefs(file, StorageAccess::ReadWrite);
  EXPECT_FALSE(prefs.HasKey("NumberCoins"));
  EXPECT_FALSE(prefs.HasKey("VolumMusic"));
}

TEST_F(PreferencesTest, ReadOnlyStoreRefusesWritesWithOneErrorLine) {
  { Preferences(file, StorageAccess::ReadWrite).SetInt("NumberCoins", 5); }
  Preferences prefs(file, StorageAccess::ReadOnly);
  LogCapture log;
  // The refused write does not throw. It leaves one log entry, and the 5 stored beforehand stays
  // in the file.
  prefs.SetInt("NumberCoins", 6);
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(Preferences(file, StorageAccess::ReadWrite).GetInt("NumberCoins"), 5);
}

// Another program holding the store's write lock never makes a write wait: the value
// stays in memory with one warning, however many writes find the lock, and the first
// write after the lock is gone stores them all.
TEST_F(PreferencesTest, AWriteFindingAnotherProgramsLockIsKeptAndWrittenOnceItIsFree) {
  Preferences prefs(file, StorageAccess::ReadWrite);
  prefs.SetInt("NumberCoins", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without changing any row, and keeps it until the
  // ROLLBACK below. With a write-ahead log readers are not blocked, so the read-only open further
  // down works in the meantime.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    prefs.SetInt("NumberCoins", 2);
    // A second write that meets the same lock: the log must still hold one entry after it.
    prefs.SetInt("countInDay", 3);
    EXPECT_EQ(prefs.GetInt("NumberCoins"), 2);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, "preferences " + file.string() +
                                         ": another program holds the store's lock; the values are kept and "
                                         "written once it is free");
    // Memory already answers 2, while the file keeps 1, the last value committed before the lock.
    EXPECT_EQ(Preferences(file, StorageAccess::ReadOnly).GetInt("NumberCoins"), 1);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // One write of a third key is enough to bring the file up to date with all three values.
  prefs.SetFloat("VolumSound", 0.5f);
  const Preferences onDisk(file, StorageAccess::ReadOnly);
  EXPECT_EQ(onDisk.GetInt("NumberCoins"), 2);
  EXPECT_EQ(onDisk.GetInt("countInDay"), 3);
  EXPECT_EQ(onDisk.GetFloat("VolumSound"), 0.5f);
}

// A store from before rows carried digests keeps its values and gets their digests
// when opened for writing, so a later open checks them.
TEST_F(PreferencesTest, AStoreFromBeforeDigestsKeepsItsValuesAndGetsThem) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Builds the older table by hand, with no column for a digest. The value column has no declared
  // type, so SQLite keeps 250 as an integer, 0.5 as a real and 'x' as text.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO prefs VALUES ('NumberCoins', 250), ('VolumSound', 0.5), ('LastDayPlay', 'x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  { const Preferences upgraded(file, StorageAccess::ReadWrite); }
  // The scope above opened the store for writing and closed it again. This open has to accept the
  // digests added then.
  const Preferences reopened(file, StorageAccess::ReadWrite);
  EXPECT_EQ(reopened.GetInt("NumberCoins"), 250);
  EXPECT_EQ(reopened.GetFloat("VolumSound"), 0.5f);
  EXPECT_EQ(reopened.GetString("LastDayPlay"), "x");
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Changes the value behind the store's back: the row says 9999 while its digest still belongs to
  // 250. Without digests from the upgrade, the open below would have nothing to object to.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 9999 WHERE key = 'NumberCoins'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  EXPECT_THROW(Preferences(file, StorageAccess::ReadWrite), DamagedStoreError);
}

TEST_F(PreferencesTest, AFileThatIsNoDatabaseIsReportedAsDamaged) {
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the store opens the file.
  std::ofstream(file) << "not a database at all, just text that is long enough to be a header";
  EXPECT_THROW(Preferences(file, StorageAccess::ReadWrite), DamagedStoreError);
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheNewValueAndTheNextWriteStoresItToo) {
  Preferences prefs(file, StorageAccess::ReadWrite);
  prefs.SetInt("NumberCoins", 5);
  {
    // Starts only after the store is open and holds 5, since creating the file needs writing too.
    // It ends before the file is read back.
    const test::FullDisk full;
    LogCapture log;
    prefs.SetInt("NumberCoins", 6);
    prefs.SetInt("openShip_skin1", 1);
    const char* keys[] = {"NumberCoins", "openShip_skin1"};
    // Each failed write logs its own line, unlike writes that meet a lock. The second line must
    // name openShip_skin1 first, not NumberCoins, which is still waiting as well.
    ASSERT_EQ(log.Entries().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const LogEntry& line = log.Entries()[i];
      EXPECT_EQ(line.level, LogLevel::Error);
      EXPECT_NE(line.text.find(fmt::format("{}: cannot write \"{}\"", file.string(), keys[i])), std::string::npos)
          << line.text;
    }
    EXPECT_EQ(prefs.GetInt("NumberCoins"), 6);
  }
  const Preferences onDisk(file, StorageAccess::ReadOnly);
  EXPECT_EQ(onDisk.GetInt("NumberCoins"), 5);
  EXPECT_FALSE(onDisk.HasKey("openShip_skin1"));

  LogCapture log;
  // With room again, writing a third key also stores the 6 and the 1 kept from before, and logs
  // nothing.
  prefs.SetFloat("VolumMusic", 0.5f);
  EXPECT_TRUE(log.Entries().empty());
  const Preferences later(file, StorageAccess::ReadOnly);
  EXPECT_EQ(later.GetInt("NumberCoins"), 6);
  EXPECT_EQ(later.GetInt("openShip_skin1"), 1);
  EXPECT_EQ(later.GetFloat("VolumMusic"), 0.5f);
}

TEST_F(PreferencesTest, ADeleteAllThatFailedIsDoneBeforeTheNextWrite) {
  Preferences prefs(file, StorageAccess::ReadWrite);
  prefs.SetInt("NumberCoins", 5);
  prefs.SetFloat("VolumSound", 0.8f);
  {
    const test::FullDisk full;
    LogCapture log;
    prefs.DeleteAll();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("cannot delete all keys"), std::string::npos) << log.Entries()[0].text;
    // Memory behaves as if the delete had worked, although the file still holds 5, as the check
    // after this scope shows.
    EXPECT_FALSE(prefs.HasKey("NumberCoins"));
  }
  EXPECT_EQ(Preferences(file, StorageAccess::ReadOnly).GetInt("NumberCoins"), 5);
  // The delayed delete has to run before this write. Run after it, it would remove firstPlayGame
  // too; forgotten, it would leave NumberCoins at 5.
  prefs.SetInt("firstPlayGame", 1);
  const Preferences later(file, StorageAccess::ReadOnly);
  EXPECT_FALSE(later.HasKey("NumberCoins"));
  EXPECT_FALSE(later.HasKey("VolumSound"));
  EXPECT_EQ(later.GetInt("firstPlayGame"), 1);
}

// Nested pairs write at the outermost commit; until then the store on disk has none
// of the changes, while this program already reads them.
TEST_F(PreferencesTest, ChangesBetweenBeginAndCommitReachTheStoreTogetherAtTheCommit) {
  Preferences prefs(file, StorageAccess::ReadWrite);
  prefs.SetInt("NumberCoins", 250);
  prefs.BeginTransaction();
  prefs.SetInt("NumberCoins", 0);
  prefs.BeginTransaction();
  prefs.SetInt("openShip_skin1", 1);
  // Closes only the inner pair, so the file must still show 250 and no openShip_skin1.
  prefs.CommitTransaction();
  EXPECT_EQ(prefs.GetInt("NumberCoins"), 0);
  EXPECT_EQ(prefs.GetInt("openShip_skin1"), 1);
  {
    const Preferences onDisk(file, StorageAccess::ReadOnly);
    EXPECT_EQ(onDisk.GetInt("NumberCoins"), 250);
    EXPECT_FALSE(onDisk.HasKey("openShip_skin1"));
  }
  prefs.CommitTransaction();
  const Preferences onDisk(file, StorageAccess::ReadOnly);
  EXPECT_EQ(onDisk.GetInt("NumberCoins"), 0);
  EXPECT_EQ(onDisk.GetInt("openShip_skin1"), 1);
}

TEST_F(PreferencesTest, ACommitThatFailedKeepsItsChangesTogetherForTheNextWrite) {
  Preferences prefs(file, StorageAccess::ReadWrite);
  prefs.SetInt("NumberCoins", 250);
  {
    const test::FullDisk full;
    LogCapture log;
    prefs.BeginTransaction();
    prefs.SetInt("NumberCoins", 0);
    prefs.SetInt("openShip_skin1", 1);
    // The full disk serves as a detector here: a write tried before the commit would fail and
    // leave a log line.
    EXPECT_TRUE(log.Entries().empty()) << "nothing is written before the commit";
    prefs.CommitTransaction();
    ASSERT_EQ(log.Entries().size(), 1u);
    // The commit fails as one write, so a single line names both keys.
    EXPECT_NE(log.Entries()[0].text.find(
                  fmt::format("{}: cannot write \"NumberCoins\", \"openShip_skin1\"", file.string())),
              std::string::npos)
        << log.Entries()[0].text;
  }
  {
    const Preferences onDisk(file, StorageAccess::ReadOnly);
    EXPECT_EQ(onDisk.GetInt("NumberCoins"), 250);
    EXPECT_FALSE(onDisk.HasKey("openShip_skin1"));
  }
  // An ordinary write outside any pair takes the whole failed commit with it.
  prefs.SetInt("shipSellected", 1);
  const Preferences onDisk(file, StorageAccess::ReadOnly);
  EXPECT_EQ(onDisk.GetInt("NumberCoins"), 0);
  EXPECT_EQ(onDisk.GetInt("openShip_skin1"), 1);
  EXPECT_EQ(onDisk.GetInt("shipSellected"), 1);
}

}  // namespace
}  // namespace velkor::platform
