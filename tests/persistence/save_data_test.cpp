/*
 * Drives SaveData through whole program runs on a temporary folder and checks what it keeps in
 * memory, in save.dat and in the preference store. Levels and game state live in static memory and
 * reach save.dat only through a saving call, while preferences go to the store as they are set.
 * Most tests therefore call CheckSaveAvailability first, change something, then either read the
 * file directly or start the program again and load it. Later tests break the files, kill a child
 * process, fill the disk or take the folder away, and check that earlier progress survives.
 */
#include "persistence/save_data.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits>

#include "persistence/hex_fixture.h"
#include "persistence/save_file.h"
#include "persistence/save_test_support.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/full_disk.h"

namespace velkor {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Storage;
using Bytes = std::vector<std::uint8_t>;

// Fields are level id, best score and unlocked; a new player has level 0 open and the other two
// closed.
const std::vector<SavedLevel> kDefaultLevels{{0, 0, true}, {1, 0, false}, {2, 0, false}};

// Copies the static list into a vector, so that a whole list can be compared with == and stays as
// it was when the program state changes later.
std::vector<SavedLevel> InMemoryLevels() {
  return {SaveData::savedLevels().begin(), SaveData::savedLevels().end()};
}

// The reverse of InMemoryLevels. It adds the records as given, without checking ids or count, so
// tests can encode lists that break the rule.
SavedLevelList ListOf(const std::vector<SavedLevel>& levels) {
  SavedLevelList list;
  for (const SavedLevel& level : levels) {
    list.Add(level);
  }
  return list;
}

class SaveDataTest : public test::SaveTest {
 protected:
  // Decodes save.dat from disk at each call, which lets a test tell what was saved from what is
  // only in memory.
  SaveFileContents FileContents() const { return ReadSaveFile(SaveFile()); }
};

TEST_F(SaveDataTest, FirstStartWritesTheDefaultFileAndPreferences) {
  LogCapture log;
  SaveData::CheckSaveAvailability();

  // The file is the level list followed directly by the game state. The list is compared with
  // fixed bytes from a fixture, so a change in its encoding shows up even if reader and writer
  // still agree.
  Bytes expected = test::PersistenceFixture("level_list_first_start.hex");
  const Bytes state = EncodeGameState({});
  expected.insert(expected.end(), state.begin(), state.end());
  EXPECT_EQ(test::ReadBytes(SaveFile()), expected);
  EXPECT_EQ(InMemoryLevels(), kDefaultLevels);
  EXPECT_EQ(SaveData::gameState(), GameState{});

  const auto& prefs = Storage::Prefs();
  EXPECT_EQ(prefs.GetInt("openShip_normalShip"), 1);
  EXPECT_EQ(prefs.GetFloat("VolumMusic"), 0.8f);
  EXPECT_EQ(prefs.GetFloat("VolumSound"), 0.8f);
  EXPECT_EQ(prefs.GetInt("firstPlayGame"), 1);
  EXPECT_EQ(prefs.GetString("LastDayPlay"), "12/23/2026 12:00:00 AM");
  EXPECT_EQ(SaveData::NumInDay(), 0);
  EXPECT_EQ(SaveData::NewLevelNoti(), 0);

  const std::string folderLine =
      "<color=green> check file level " + folder.Path().string() + "/save.dat</color>";
  EXPECT_TRUE(log.Contains(LogLevel::Info, folderLine));
  // On a first start the stored last day is already today, so the same date stands on both sides
  // and the same-day line follows.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "12/23/2026 12:00:00 AM-    -12/23/2026 12:00:00 AM"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "====> to day == last day"));
}

TEST_F(SaveDataTest, LaterStartLoadsTheStoredProgressAndSavesVersionFour) {
  SaveData::CheckSaveAvailability();
  SaveData::savedLevels()[0].bestScore = 320;
  SaveData::UnlockLevel(1);
  SaveData::gameState().activeControlScheme = 2;
  // Must come last: this call writes the file, and the score, unlock and control scheme set above
  // in memory go with it. Without it the restart would load the defaults.
  SaveData::UpdateTypeControl(1);

  StartProgramAgain();
  SaveData::CheckSaveAvailability();
  EXPECT_EQ(InMemoryLevels(), (std::vector<SavedLevel>{{0, 320, true}, {1, 0, true}, {2, 0, false}}));
  EXPECT_EQ(SaveData::gameState(), (GameState{0, 2, 1}));
  EXPECT_EQ(SaveData::savedLevels().ChangeCount(), 4);
}

TEST_F(SaveDataTest, DailyCounterSurvivesTheSameDayAndResetsOnALaterOne) {
  SaveData::CheckSaveAvailability();
  SaveData::NumInDay(3);

  // The same date again: a restart alone must not clear the counter.
  SetToday(2026, 12, 23);
  StartProgramAgain();
  SaveData::CheckSaveAvailability();
  EXPECT_EQ(SaveData::NumInDay(), 3);

  SetToday(2026, 12, 24);
  StartProgramAgain();
  LogCapture log;
  SaveData::CheckSaveAvailability();
  EXPECT_EQ(SaveData::NumInDay(), 0);
  EXPECT_EQ(SaveData::LastDayPlay(), "12/24/2026 12:00:00 AM");
  // The stored day is on the left and today on the right; they differ, so the counter went from 3
  // to 0 and the stored day moved on to the 24th.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "12/23/2026 12:00:00 AM-    -12/24/2026 12:00:00 AM"));
  EXPECT_FALSE(log.Contains(LogLevel::Info, "====> to day == last day"));
  EXPECT_EQ(Storage::Prefs().GetFloat("VolumMusic"), 0.8f) << "first-start defaults written once";
}

TEST_F(SaveDataTest, FirstStartDefaultsAreWrittenOnlyOnce) {
  SaveData::CheckSaveAvailability();
  // Both values differ from the first-start defaults of 0.8 and owned, so writing the defaults a
  // second time would be noticed.
  SaveData::VolumMusic(0.25f);
  SaveData::OpenShip(ShipId::normalShip, false);
  StartProgramAgain();
  SaveData::CheckSaveAvailability();
  EXPECT_EQ(SaveData::VolumMusic(), 0.25f);
  EXPECT_FALSE(SaveData::CheckOpenShip(ShipId::normalShip));
}

TEST_F(SaveDataTest, LevelTablesAnswerByIndex) {
  struct Case {
    int level;
    int requirement;
    bool exists;
  };
  // Outside the table the requirement is that of the nearest level: -1 answers like level 0 and 3
  // like level 2. Existence is refused only above the last level, so -1 counts as existing.
  const Case cases[] = {{-1, 0, true}, {0, 0, true}, {1, 500, true}, {2, 700, true}, {3, 700, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SaveData::GetScoreRequirementOfLevel(c.level), c.requirement) << c.level;
    EXPECT_EQ(SaveData::IsLevelExist(c.level), c.exists) << c.level;
  }
}

TEST_F(SaveDataTest, InMemoryRecordChangesKeepToTheirRules) {
  SaveData::CheckSaveAvailability();
  // A score replaces the stored one only when it is higher: 200, 200, 150 leaves 200, with nothing
  // added up. Unlocking 3, one past the end, or 5 changes nothing and adds no record. The total is
  // 0 + 200 + 90 = 290, and a score alone does not unlock its level.
  SaveData::UpdateLevelScore(1, 200);
  SaveData::UpdateLevelScore(1, 200);
  SaveData::UpdateLevelScore(1, 150);
  SaveData::UpdateLevelScore(2, 90);
  SaveData::UnlockLevel(5);
  SaveData::UnlockLevel(3);
  EXPECT_EQ(InMemoryLevels(), (std::vector<SavedLevel>{{0, 0, true}, {1, 200, false}, {2, 90, false}}));
  EXPECT_EQ(SaveData::TotalHighscores(), 290);
  EXPECT_FALSE(SaveData::isLevelUnlocked(2));

  SaveData::UnLockAllData();
  EXPECT_TRUE(SaveData::isLevelUnlocked(1));
  EXPECT_TRUE(SaveData::isLevelUnlocked(2));
  EXPECT_EQ(FileContents().levels, kDefaultLevels) << "memory only until the next save";
}

TEST_F(SaveDataTest, SavingOperationsWriteTheFileAndOthersDoNot) {
  SaveData::CheckSaveAvailability();
  SaveData::UpdateActiveControlScheme(3);
  // The control scheme is not in the file yet. The next call, which does save, writes it along
  // with the active level, giving {2, 3, 0}.
  EXPECT_EQ(FileContents().gameState, GameState{});
  SaveData::UpdateActiveLevel(2);
  EXPECT_EQ(FileContents().gameState, (GameState{2, 3, 0}));
  SaveData::UpdateTypeControl(1);
  EXPECT_EQ(FileContents().gameState, (GameState{2, 3, 1}));
}

// Writes through the accessors and reads back by key. The spellings are part of the stored format:
// changing one would cut players off from the values they already have.
TEST_F(SaveDataTest, PreferenceAccessorsUseTheirKeys) {
  SaveData::NumCoins(140);
  SaveData::ShipSellected(2);
  SaveData::NewLevelNoti(-1);
  SaveData::SetTimePlay(0, 75);
  SaveData::OpenShip(ShipId::skin1, true);
  SaveData::VolumSound(0.5f);
  const auto& prefs = Storage::Prefs();
  EXPECT_EQ(prefs.GetInt("NumberCoins"), 140);
  EXPECT_EQ(prefs.GetInt("shipSellected"), 2);
  EXPECT_EQ(prefs.GetInt("newLevelNotif"), -1);
  EXPECT_EQ(prefs.GetInt("timePlayMap_0"), 75);
  EXPECT_EQ(SaveData::getTimePlay(0), 75);
  EXPECT_EQ(prefs.GetInt("openShip_skin1"), 1);
  EXPECT_EQ(prefs.GetFloat("VolumSound"), 0.5f);
}

// Stored totals stop at the int's most instead of wrapping to a negative number.
TEST_F(SaveDataTest, StoredTotalsSaturateAtTheirTypesMost) {
  constexpr int kMost = std::numeric_limits<int>::max();
  struct Case {
    int stored;
    int added;
    int total;
  };
  // kMost - 1 plus 1 lands exactly on the limit, kMost plus 1 and kMost - 10 plus 100 would pass
  // it and stop there, and a negative total still adds normally: -5 + 100 = 95.
  for (const Case c : {Case{100, 5, 105}, Case{kMost - 1, 1, kMost}, Case{kMost, 1, kMost},
                       Case{kMost - 10, 100, kMost}, Case{-5, 100, 95}}) {
    SaveData::NumCoins(c.stored);
    SaveData::AddCoins(c.added);
    EXPECT_EQ(SaveData::NumCoins(), c.total) << c.stored << " + " << c.added;
  }
  // Fills the level list, so the loop below has three records to raise. Their sum is three times
  // the largest int, so it too has to stop at the limit.
  SaveData::CheckSaveAvailability();
  for (SavedLevel& level : SaveData::savedLevels()) level.bestScore = kMost;
  EXPECT_EQ(SaveData::TotalHighscores(), kMost);
}

TEST_F(SaveDataTest, OnlyTheValueOneCountsAsAnOwnedHull) {
  struct Case {
    int stored;
    bool owned;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    // Set by key because OpenShip takes a bool and could not store 2 or -1. Ownership is a test
    // for exactly 1, not for non-zero.
    Storage::Prefs().SetInt("openShip_skin2", c.stored);
    EXPECT_EQ(SaveData::CheckOpenShip(ShipId::skin2), c.owned) << c.stored;
  }
}

TEST_F(SaveDataTest, RestoreResetsProgressAndKeepsPreferences) {
  SaveData::CheckSaveAvailability();
  SaveData::NumCoins(500);
  SaveData::OpenShip(ShipId::skin2, true);
  SaveData::VolumMusic(0.1f);
  SaveData::UnLockAllData();
  SaveData::UpdateLevelScore(0, 900);
  // Also writes the raised progress to the file, so the defaults found there later must have been
  // written by Restore.
  SaveData::UpdateActiveLevel(2);

  SaveData::Restore();
  EXPECT_EQ(InMemoryLevels(), kDefaultLevels);
  EXPECT_EQ(SaveData::gameState(), GameState{});
  EXPECT_EQ(FileContents().levels, kDefaultLevels);
  EXPECT_EQ(SaveData::NumCoins(), 500);
  EXPECT_TRUE(SaveData::CheckOpenShip(ShipId::skin2));
  EXPECT_EQ(SaveData::VolumMusic(), 0.1f);
}

TEST_F(SaveDataTest, ReSetAllDataLeavesDefaultsAndNoPreferences) {
  SaveData::CheckSaveAvailability();
  SaveData::NumCoins(500);
  SaveData::UpdateLevelScore(0, 900);
  SaveData::ReSetAllData();
  EXPECT_EQ(InMemoryLevels(), kDefaultLevels);
  EXPECT_EQ(FileContents().levels, kDefaultLevels);
  // Includes keys that a first start writes: the reset removes them and does not put their
  // defaults back.
  for (const char* key : {"NumberCoins", "VolumSound", "VolumMusic", "openShip_normalShip",
                          "firstPlayGame", "LastDayPlay", "countInDay"}) {
    EXPECT_FALSE(Storage::Prefs().HasKey(key)) << key;
  }
}

// A list that breaks its rule (one record per level, in order, holding its level's id)
// is repaired with one warning, each level keeping the record that names it, and the
// file as it was is kept aside; a list that keeps the rule is loaded as it is.
TEST_F(SaveDataTest, ALevelListBreakingItsRuleIsRepairedAndTheFileKeptAside) {
  struct Case {
    std::vector<SavedLevel> stored;
    std::vector<SavedLevel> loaded;
    const char* problem;  // in the warning; empty for a list that keeps the rule
  };
  // Traced by case: a fourth record is dropped; a record for unknown level 7 is lost and level 0
  // gets its default; swapped records go back to their places with their scores; of two records
  // for level 0 the first wins, 10 and not 50, and level 1 gets its default; an empty list becomes
  // the defaults.
  const Case cases[] = {
      {{{0, 10, true}, {1, 20, true}, {2, 30, false}}, {{0, 10, true}, {1, 20, true}, {2, 30, false}}, ""},
      {{{0, 10, true}, {1, 20, true}, {2, 30, true}, {3, 40, true}},
       {{0, 10, true}, {1, 20, true}, {2, 30, true}},
       "it holds 4 level records for 3 levels"},
      {{{7, 10, true}, {1, 20, true}, {2, 30, false}}, {{0, 0, true}, {1, 20, true}, {2, 30, false}},
       "record 0 holds level 7"},
      {{{1, 20, true}, {0, 10, true}, {2, 30, false}}, {{0, 10, true}, {1, 20, true}, {2, 30, false}},
       "record 0 holds level 1"},
      {{{0, 10, true}, {0, 50, true}, {2, 30, true}}, {{0, 10, true}, {1, 0, false}, {2, 30, true}},
       "record 1 holds level 0"},
      {{}, kDefaultLevels, "it holds 0 level records for 3 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    // Active level 1 is not the default, so finding it after the start shows that repairing the
    // levels leaves the game state alone.
    const Bytes stored = EncodeSaveFile(ListOf(c.stored), {1, 0, 0});
    test::WriteBytes(SaveFile(), stored);
    // A copy left by the previous case would push this one to save.dat.bad.1, and the name checks
    // below would fail.
    std::filesystem::remove(folder.Path() / "save.dat.bad");
    StartProgramAgain();
    LogCapture log;
    SaveData::CheckSaveAvailability();
    EXPECT_EQ(InMemoryLevels(), c.loaded);
    // The repaired list is already on disk after the start, without a further save.
    EXPECT_EQ(FileContents().levels, c.loaded);
    EXPECT_EQ(SaveData::gameState(), (GameState{1, 0, 0}));
    std::vector<std::string> warnings;
    for (const auto& entry : log.Entries()) {
      if (entry.level != LogLevel::Info) warnings.push_back(entry.text);
    }
    if (std::string_view(c.problem).empty()) {
      EXPECT_TRUE(warnings.empty());
      EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.dat.bad"));
      continue;
    }
    // Comparing the whole vector checks the wording and also that there is exactly one line above
    // Info level.
    EXPECT_EQ(warnings, std::vector<std::string>{"save file " + SaveFile().string() + ": " + c.problem +
                                                 "; the level list is repaired, the file as it was kept as " +
                                                 (folder.Path() / "save.dat.bad").string()});
    EXPECT_EQ(test::ReadBytes(folder.Path() / "save.dat.bad"), stored);
  }
}

TEST_F(SaveDataTest, UnreadableFileIsKeptAsideAndAFreshSaveCreated) {
  const Bytes damaged{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  // The first copy is still there in the second round, so the next free name, with .1 added, is
  // used and the older copy is not overwritten.
  for (const char* aside : {"save.dat.bad", "save.dat.bad.1"}) {
    test::WriteBytes(SaveFile(), damaged);
    StartProgramAgain();
    LogCapture log;
    SaveData::CheckSaveAvailability();
    EXPECT_EQ(test::ReadBytes(folder.Path() / aside), damaged);
    EXPECT_EQ(FileContents().levels, kDefaultLevels);
    EXPECT_EQ(InMemoryLevels(), kDefaultLevels);
    std::size_t errors = 0;
    for (const auto& entry : log.Entries()) {
      if (entry.level == LogLevel::Error) {
        ++errors;
        EXPECT_NE(entry.text.find("expected a serialization header"), std::string::npos) << entry.text;
        EXPECT_NE(entry.text.find(aside), std::string::npos) << entry.text;
      }
    }
    EXPECT_EQ(errors, 1u);
  }
}

TEST_F(SaveDataTest, FileRemovedWhileRunningIsWrittenAgainByTheNextSave) {
  SaveData::CheckSaveAvailability();
  // Nothing is loaded again after this, so the next save has to create the file from memory.
  std::filesystem::remove(SaveFile());
  SaveData::UpdateLevelScore(2, 70);
  SaveData::Save();
  EXPECT_EQ(FileContents().levels[2].bestScore, 70);
}

TEST_F(SaveDataTest, SaveReplacesTheWholeFileIncludingOlderTrailingBytes) {
  SaveData::CheckSaveAvailability();
  Bytes longer = test::ReadBytes(SaveFile());
  // The new content is 64 bytes shorter than what is on disk; overwriting in place without cutting
  // the file would leave the 0xee bytes at its end.
  longer.resize(longer.size() + 64, 0xee);
  test::WriteBytes(SaveFile(), longer);
  SaveData::Save();
  EXPECT_EQ(test::ReadBytes(SaveFile()), EncodeSaveFile(SaveData::savedLevels(), SaveData::gameState()));
}

TEST_F(SaveDataTest, KillBetweenWritingAndRenamingKeepsThePreviousProgress) {
  SaveData::CheckSaveAvailability();
  SaveData::UpdateLevelScore(0, 100);
  SaveData::Save();

  // The fork gives the child its own copy of memory, so its score of 999 never reaches the parent.
  // It writes the new content through the atomic writer and dies before committing it, so save.dat
  // still holds 100.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SaveData::UpdateLevelScore(0, 999);
    platform::AtomicFileWriter writer(SaveData::SavePath());
    writer.Write(EncodeSaveFile(SaveData::savedLevels(), SaveData::gameState()));
    raise(SIGKILL);
    // Keeps the child from ever running on into the parent's part of the test.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child was killed by a signal and did not leave in some other way, which would
  // make the checks below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status));

  StartProgramAgain();
  SaveData::CheckSaveAvailability();
  EXPECT_EQ(SaveData::savedLevels()[0].bestScore, 100);
  // Whatever the killed writer left in the folder must not block the next save.
  SaveData::UpdateLevelScore(0, 300);
  SaveData::Save();
  EXPECT_EQ(FileContents().levels[0].bestScore, 300);
}

TEST_F(SaveDataTest, EachSaveAlsoPutsThePreferencesIntoTheirMainFile) {
  SaveData::CheckSaveAvailability();
  SaveData::NumCoins(9);
  // The main file alone, without its log: what a power cut would leave at worst.
  const auto mainFileCoins = [this] {
    const std::filesystem::path copy = folder.Path() / "copy.sqlite3";
    // The copy has a new name, so SQLite finds no log beside it and sees only what the main file
    // holds. That is 0 coins while the 9 is still in the log, and 9 after Save has folded the log
    // in.
    std::filesystem::copy_file(folder.Path() / "prefs.sqlite3", copy,
                               std::filesystem::copy_options::overwrite_existing);
    return platform::Preferences(copy, platform::StorageAccess::ReadOnly).GetInt("NumberCoins");
  };
  EXPECT_EQ(mainFileCoins(), 0);
  SaveData::Save();
  EXPECT_EQ(mainFileCoins(), 9);
}

// Counts the lines logged as errors, so tests can expect one for each failed write.
std::size_t Errors(const LogCapture& log) {
  return static_cast<std::size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
      [](const platform::LogEntry& entry) { return entry.level == LogLevel::Error; }));
}

TEST_F(SaveDataTest, FullDiskDuringARunIsOneErrorLinePerWriteAndKeepsThePreviousFiles) {
  SaveData::CheckSaveAvailability();
  SaveData::UpdateLevelScore(0, 100);
  SaveData::Save();
  SaveData::NumCoins(5);
  const Bytes saved = test::ReadBytes(SaveFile());
  {
    const test::FullDisk full;
    LogCapture log;
    // Three calls here try to write: NumCoins, Save and UpdateActiveLevel. UpdateLevelScore
    // touches memory only, which gives the 3 errors below, with no other line in the log.
    SaveData::NumCoins(6);
    SaveData::UpdateLevelScore(0, 200);
    SaveData::Save();
    SaveData::UpdateActiveLevel(1);
    EXPECT_EQ(Errors(log), 3u);
    EXPECT_EQ(log.Entries().size(), 3u);
    // The failed write is not rolled back in memory: the run goes on with 6 coins while the disk
    // still has 5.
    EXPECT_EQ(SaveData::NumCoins(), 6);
    EXPECT_EQ(test::ReadBytes(SaveFile()), saved);
    EXPECT_FALSE(std::filesystem::exists(SaveFile().string() + ".tmp"));
  }
  EXPECT_EQ(platform::Preferences(folder.Path() / "prefs.sqlite3", platform::StorageAccess::ReadOnly).GetInt("NumberCoins"), 5);

  // Once there is room again, the next writes store everything the run holds.
  LogCapture log;
  // Writes a different preference, yet the 6 coins that failed earlier must be stored as well.
  SaveData::NumInDay(1);
  SaveData::Save();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(FileContents().levels[0].bestScore, 200);
  EXPECT_EQ(FileContents().gameState.activeLevel, 1);
  // Opens the store anew, so the 6 is read from disk and not from what the run held in memory.
  Storage::Open(folder.Path());
  EXPECT_EQ(SaveData::NumCoins(), 6);
}

TEST_F(SaveDataTest, DataFolderGoneWhileRunningIsOneErrorLinePerSaveAndTheGameGoesOn) {
  SaveData::CheckSaveAvailability();
  SaveData::UpdateLevelScore(0, 100);
  SaveData::Save();
  const Bytes saved = test::ReadBytes(SaveFile());
  // A file where the folder was: nothing can be created in it, whoever runs the game.
  const std::filesystem::path moved = folder.Path().string() + ".moved";
  // Renaming leaves open file handles valid, so the preference store goes on working in the moved
  // folder, while save.dat, which is reached by its path, can no longer be written.
  std::filesystem::rename(folder.Path(), moved);
  std::ofstream(folder.Path()) << "not a folder";
  {
    LogCapture log;
    SaveData::UpdateLevelScore(0, 200);
    SaveData::Save();
    SaveData::UpdateActiveLevel(2);
    SaveData::NumCoins(7);  // the store already open takes it
    // One error for Save and one for UpdateActiveLevel; NumCoins succeeds.
    EXPECT_EQ(Errors(log), 2u);
  }
  // The file standing in for the folder has to go first, because a directory cannot be renamed
  // onto a plain file.
  std::filesystem::remove(folder.Path());
  std::filesystem::rename(moved, folder.Path());
  EXPECT_EQ(test::ReadBytes(SaveFile()), saved);

  // The score and active level that could not be saved are still in memory, so one more save
  // writes both.
  SaveData::Save();
  EXPECT_EQ(FileContents().levels[0].bestScore, 200);
  EXPECT_EQ(FileContents().gameState.activeLevel, 2);
  Storage::Open(folder.Path());
  EXPECT_EQ(SaveData::NumCoins(), 7);
}

}  // namespace
}  // namespace velkor
