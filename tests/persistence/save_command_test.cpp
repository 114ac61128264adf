/*
 * Runs the save command in-process on a temporary data folder and checks its exit code, its two
 * output streams and what it leaves on disk. The tests first put the folder into a state through
 * SaveData or by writing raw files, then call the command and compare. SaveData and Storage are
 * static and shared with the command, so a command can change which store the test has open, and
 * in which mode. Exit codes seen here are 0 for success, 1 for a save that cannot be read and 2
 * for an unknown action.
 */
#include "persistence/save_command.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "persistence/save_test_support.h"

namespace velkor {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SaveCommandTest : public test::SaveTest {
 protected:
  // Empties both streams first, so that after a call they hold the text of that call alone, even
  // in tests that run several commands.
  int Run(std::string_view action, const std::filesystem::path& dataDir) {
    out.str("");
    err.str("");
    return RunSaveCommand(action, dataDir, VELKOR_CONTENT_DIR, out, err);
  }

  std::ostringstream out;
  std::ostringstream err;
};

// UpdateActiveLevel comes last because it writes the save file, and with it the score that
// UpdateLevelScore changed only in memory. The output lists 16 preferences while the store holds 6
// values: a key that was never stored is shown with its default.
TEST_F(SaveCommandTest, ShowPrintsLevelsGameStateAndEveryPreference) {
  SaveData::CheckSaveAvailability();
  SaveData::UpdateLevelScore(0, 450);
  SaveData::NumCoins(30);
  SaveData::UpdateActiveLevel(1);

  ASSERT_EQ(Run("show", folder.Path()), 0) << err.str();
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "levels": [{"id": 0, "bestScore": 450, "isUnlocked": true},
               {"id": 1, "bestScore": 0, "isUnlocked": false},
               {"id": 2, "bestScore": 0, "isUnlocked": false}],
    "gameState": {"activeLevel": 1, "activeControlScheme": 0, "typeControl": 0},
    "ships": {"owned": ["normalShip"], "selected": "normalShip"},
    "prefs": {"VolumSound": 0.8, "VolumMusic": 0.8, "NumberCoins": 30,
              "timePlayMap_0": 0, "timePlayMap_1": 0, "timePlayMap_2": 0,
              "openShip_normalShip": 1, "openShip_skin1": 0, "openShip_skin2": 0,
              "shipSellected": 0, "newLevelNotif": 0,
              "LastDayPlay": "12/23/2026 12:00:00 AM", "countInDay": 0, "firstPlayGame": 1,
              "hintTightBend": 0, "hintGap": 0},
    "store": "6 values"
  })");
  EXPECT_EQ(nlohmann::json::parse(out.str()), expected);
  // The parsed comparison ignores layout, so this looks at the raw text: the float prints as 0.8,
  // not widened to 0.800000011920929.
  EXPECT_NE(out.str().find("\"VolumSound\": 0.8,"), std::string::npos) << out.str();
}

TEST_F(SaveCommandTest, ShowNamesTheOwnedHullsAndTheSelectedOne) {
  struct Case {
    int selected;
    nlohmann::json shown;
  };
  SaveData::CheckSaveAvailability();
  SaveData::OpenShip(ShipId::skin2, true);
  // 2 is the index of skin2 and is shown by name; 7 matches no hull and is shown as the bare
  // number.
  for (const Case& c : {Case{2, "skin2"}, Case{7, 7}}) {
    platform::Storage::Open(folder.Path());  // show leaves the store open read-only
    SaveData::ShipSellected(c.selected);
    ASSERT_EQ(Run("show", folder.Path()), 0) << err.str();
    const nlohmann::json ships = nlohmann::json::parse(out.str())["ships"];
    EXPECT_EQ(ships["owned"], nlohmann::json::parse(R"(["normalShip", "skin2"])"));
    EXPECT_EQ(ships["selected"], c.shown);
  }
}

TEST_F(SaveCommandTest, ShowWithoutASaveSaysSoAndCreatesNothing) {
  const std::filesystem::path empty = folder.Path() / "new-player";
  EXPECT_EQ(Run("show", empty), 0);
  EXPECT_NE(out.str().find("no saved progress yet"), std::string::npos) << out.str();
  EXPECT_FALSE(std::filesystem::exists(empty));
}

// Every state a game can start from, such as a first start killed before its store
// had a table or its log was folded in, is read as the game would read it: show exits
// 0, says what it found and changes no file.
TEST_F(SaveCommandTest, ShowReadsEveryStateAGameStartsFromAndSaysWhatItFound) {
  // The save file made here stays in place for all states; only the preference store beside it
  // changes.
  SaveData::CheckSaveAvailability();
  SaveData::NumCoins(30);
  const std::filesystem::path store = folder.Path() / "prefs.sqlite3";
  // Points Storage at another folder, so the store under test is not the open one while its files
  // are removed and made anew.
  const auto closed = [&] { platform::Storage::Open(folder.Path() / "elsewhere"); };
  struct State {
    const char* name;
    std::function<void()> make;
    std::string store;  // what show says of the store
    int coins;
  };
  const State states[] = {
      {"no store yet", [&] { std::filesystem::remove(store); }, "no store yet", 0},
      {"an empty file", [&] { std::ofstream(store, std::ios::trunc); }, "an empty store", 0},
      {"a database without its table",
       [&] {
         // Setting the journal mode and user version writes a valid database header without
         // creating a table, so the file is neither empty nor usable as it stands.
         sqlite3* db = nullptr;
         sqlite3_open(store.c_str(), &db);
         sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA user_version=1", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "an empty store", 0},
      {"the log of a game killed after its last write",
       [&] {
         // The child writes 45 and kills itself with SIGKILL, which runs no destructor and no
         // SQLite close. The value therefore stays in the -wal log instead of being folded into
         // the main file. The store was new, so it holds this 1 value and not the 30 coins from
         // the setup.
         const pid_t child = fork();
         if (child == 0) {
           platform::Storage::Open(folder.Path());
           SaveData::NumCoins(45);
           raise(SIGKILL);
         }
         int status = 0;
         waitpid(child, &status, 0);
         // Confirms the premise that a log was left behind. ASSERT returns from this lambda only,
         // so the loop body still runs on.
         ASSERT_TRUE(std::filesystem::exists(store.string() + "-wal"));
       },
       "1 value", 45},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    closed();
    // The log and shared memory files go together with the main file; a stale log must not be
    // paired with the next state's database.
    for (const char* file : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
      std::filesystem::remove(folder.Path() / file);
    }
    state.make();
    // Snapshot of the regular files directly in the folder, taken after the state is made and
    // compared byte for byte after show. The "elsewhere" subfolder is skipped.
    std::map<std::string, Bytes> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.is_regular_file()) before[entry.path().filename()] = test::ReadBytes(entry.path());
    }
    ASSERT_EQ(Run("show", folder.Path()), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const nlohmann::json shown = nlohmann::json::parse(out.str());
    EXPECT_EQ(shown["store"], state.store);
    EXPECT_EQ(shown["prefs"]["NumberCoins"], state.coins);
    for (const auto& [name, bytes] : before) EXPECT_EQ(test::ReadBytes(folder.Path() / name), bytes) << name;
  }
}

TEST_F(SaveCommandTest, ShowOfADamagedFileReportsOneLineAndChangesNothing) {
  SaveData::CheckSaveAvailability();
  Bytes damaged = test::ReadBytes(SaveFile());
  // Half of a valid file starts correctly and then breaks off, so the reader fails at the end of
  // the data and not at the header.
  damaged.resize(damaged.size() / 2);
  test::WriteBytes(SaveFile(), damaged);

  EXPECT_EQ(Run("show", folder.Path()), 1);
  const std::string error = err.str();
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_NE(error.find("unexpected end of data"), std::string::npos) << error;
  EXPECT_EQ(test::ReadBytes(SaveFile()), damaged);
  // A game start would move an unreadable file aside under this name; show must leave it where it
  // is.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.dat.bad"));
}

TEST_F(SaveCommandTest, ResetClearsPreferencesAndRestoreKeepsThem) {
  SaveData::CheckSaveAvailability();
  SaveData::UpdateLevelScore(1, 80);
  SaveData::UnlockLevel(1);
  // Score and unlock change memory only, so they are saved here to give restore something to undo
  // in the file.
  SaveData::Save();
  SaveData::NumCoins(60);

  ASSERT_EQ(Run("restore", folder.Path()), 0) << err.str();
  EXPECT_EQ(ReadSaveFile(SaveFile()).levels[1], (SavedLevel{1, 0, false}));
  EXPECT_EQ(SaveData::NumCoins(), 60);

  ASSERT_EQ(Run("reset", folder.Path()), 0) << err.str();
  EXPECT_EQ(ReadSaveFile(SaveFile()).levels.size(), 3u);
  // HasKey tells a removed key from one that was set to 0.
  EXPECT_FALSE(platform::Storage::Prefs().HasKey("NumberCoins"));
}

TEST_F(SaveCommandTest, UnknownActionIsAnError) {
  EXPECT_EQ(Run("erase", folder.Path()), 2);
  EXPECT_NE(err.str().find("unknown save action \"erase\""), std::string::npos);
}

}  // namespace
}  // namespace velkor
