/*
 * Holds progress in two places: level records and the game state sit in the session's memory and
 * go to disk as one whole file, while single values pass straight through to the preferences.
 * CheckSaveAvailability is the way in: it loads or creates the save, then lets LoadData write the
 * first-play defaults and turn over the day. Changes to level records stay in memory until Save,
 * or a method that calls it, runs. WriteSaveFile is the one place the file's bytes are written.
 */
#include "persistence/save_data.h"

#include <system_error>

#include <fmt/format.h>

#include "core/game_session.h"
#include "persistence/save_file.h"
#include "persistence/stored_total.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/local_date.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_error.h"

namespace velkor {
namespace {

using platform::Log;

constexpr std::string_view kFirstPlayGame = "firstPlayGame";

// The progress in memory.
struct SavedProgress {
  SavedLevelList savedLevels;
  GameState gameState;
};

// Looked up on each call rather than cached, so the records are those of the session current at
// that moment.
SavedProgress& Progress() { return GameSession::Current().Get<SavedProgress>(); }

platform::Preferences& Prefs() { return platform::Storage::Prefs(); }

SavedLevel DefaultLevel(std::size_t index) { return DefaultSavedLevel(SaveData::allLevels[index], index == 0); }

// Appends without clearing, so the list must be empty beforehand: called on three records it would
// leave six.
void AddDefaultLevels() {
  for (std::size_t index = 0; index < SaveData::allLevels.size(); ++index) {
    SaveData::savedLevels().Add(DefaultLevel(index));
  }
}

// Writes the save file and, at this same point, syncs the preferences, so that what a
// power cut can take is never the coins of a run whose records are saved.
void WriteSaveFile() {
  const std::filesystem::path file = SaveData::SavePath();
  try {
    platform::ReplaceFileAtomically(file,
                                    EncodeSaveFile(SaveData::savedLevels(), SaveData::gameState()));
  } catch (const platform::StorageError& error) {
    // The failure is logged, not thrown, so callers carry on with their progress in memory;
    // returning here also skips the sync.
    Log::Error(fmt::format("progress not saved: {}", error.what()));
    return;
  }
  Prefs().Sync();
}

// Moves an unreadable save file out of the way so that a fresh one can be created
// without losing the player's bytes.
void KeepDamagedFileAside(const std::filesystem::path& file, std::string_view problem) {
  try {
    const std::filesystem::path aside = platform::SetAside(file);
    Log::Error(fmt::format("save file unreadable ({}); kept as {}; starting a fresh save", problem,
                           aside.string()));
  } catch (const platform::StorageError& error) {
    // Not passed on: LoadSave goes on to create the fresh save whether or not the old file could
    // be moved.
    Log::Error(fmt::format("save file unreadable ({}); could not keep it aside: {}; starting a "
                           "fresh save", problem, error.what()));
  }
}

// Keeps a save file whose level list broke its rule beside the repaired one, which is
// written at once.
void KeepRepairedFileAside(const std::filesystem::path& file, std::string_view problem) {
  try {
    const std::filesystem::path aside = platform::SetAside(file);
    Log::Warning(fmt::format("save file {}: {}; the level list is repaired, the file as it was kept as {}",
                             file.string(), problem, aside.string()));
  } catch (const platform::StorageError& error) {
    Log::Warning(fmt::format("save file {}: {}; the level list is repaired; could not keep the file as it was: {}",
                             file.string(), problem, error.what()));
  }
  // Must follow SetAside, since both work on the same path: written earlier, the repaired file
  // would be the one moved away. It encodes what is in memory, so the repaired records have to be
  // there already.
  WriteSaveFile();
}

// Whether the save file is there. One that cannot even be looked at counts as there,
// so that reading it reports the problem instead of a fresh save replacing it.
bool SaveFileExists() {
  std::error_code error;
  // The error_code overload does not throw. A file that is simply absent leaves the code clear,
  // while a failed lookup returns false with the code set.
  const bool exists = std::filesystem::exists(SaveData::SavePath(), error);
  return exists || error;
}

// Tests against the list in memory, not allLevels, so before a load every index is refused.
bool IsRecord(int level) { return level >= 0 && level < SaveData::savedLevels().Count(); }

}  // namespace

SavedLevelList& SaveData::savedLevels() { return Progress().savedLevels; }

GameState& SaveData::gameState() { return Progress().gameState; }

std::filesystem::path SaveData::SavePath() { return platform::Storage::Folder() / "save.dat"; }

void SaveData::CheckSaveAvailability() {
  Log::Info(fmt::format("<color=green> check file level {}/save.dat</color>",
                        platform::Storage::Folder().string()));
  if (SaveFileExists()) {
    LoadSave();
  } else {
    CreateSave();
  }
  LoadData();
}

// Fills the list by appending, so LoadSave and ReSetAllData clear it first.
void SaveData::CreateSave() {
  AddDefaultLevels();
  gameState() = GameState{};
  WriteSaveFile();
}

void SaveData::LoadSave() {
  SaveFileContents contents;
  // Only damage is handled here. A platform::StorageError passes to the caller before anything in
  // memory or on disk has changed, so a file that is merely unreachable is not replaced.
  try {
    contents = ReadSaveFile(SavePath());
  } catch (const SaveFileError& error) {
    KeepDamagedFileAside(SavePath(), error.what());
    savedLevels().Clear();
    CreateSave();
    return;
  }
  const std::optional<RepairedLevelList> repair = RepairLevelList(contents.levels, allLevels);
  // Capacity and change counter are not taken from the file but counted anew: on a list never used
  // before, this clear and three additions give a change counter of 4 and a capacity of 4.
  savedLevels().Clear();
  for (const SavedLevel& level : repair ? repair->levels : contents.levels) savedLevels().Add(level);
  gameState() = contents.gameState;
  // Comes after the game state is assigned, because the repair writes the file from memory and
  // would otherwise store the old state.
  if (repair) KeepRepairedFileAside(SavePath(), repair->problem);
}

void SaveData::LoadData() {
  // Read once, so that every use below agrees even if midnight passes meanwhile.
  const std::string today = platform::LocalDate::TodayText();
  if (Prefs().GetInt(kFirstPlayGame) == 0) {
    OpenShip(ShipId::normalShip, true);
    VolumMusic(0.8f);
    VolumSound(0.8f);
    // Set after the ship and the volumes, so a first run cut short before this line writes those
    // defaults again next time.
    Prefs().SetInt(kFirstPlayGame, 1);
    // Makes the comparison below find the same day, so a first play does not go through the
    // new-day branch.
    LastDayPlay(today);
  }
  const std::string lastDay = LastDayPlay();
  Log::Info(fmt::format("{}-    -{}", lastDay, today));
  // Tests only for equality: a clock set back a day also counts as a new day and resets the count.
  if (lastDay == today) {
    Log::Info("====> to day == last day");
  } else {
    LastDayPlay(today);
    NumInDay(0);
  }
}

void SaveData::Save() {
  // Decides only whether to warn; the file is written either way.
  if (!SaveFileExists()) {
    Log::Warning(fmt::format("save file {} was removed; writing it again", SavePath().string()));
  }
  WriteSaveFile();
}

void SaveData::Restore() {
  savedLevels().Clear();
  AddDefaultLevels();
  gameState() = GameState{};
  Save();
  // Reads the file just written back in, so memory ends up holding what is on disk, and runs the
  // first-play and day checks.
  CheckSaveAvailability();
}

// Does not run LoadData, so the first-play defaults come back only at the next
// CheckSaveAvailability.
void SaveData::ReSetAllData() {
  Prefs().DeleteAll();
  savedLevels().Clear();
  CreateSave();
}

void SaveData::UnLockAllData() {
  // Starts at 1 because the default record of level 0 is already open.
  for (int level = 1; level < static_cast<int>(allLevels.size()); ++level) {
    UnlockLevel(level);
  }
}

void SaveData::UnlockLevel(int level) {
  if (IsRecord(level)) {
    savedLevels()[level].isUnlocked = true;
  }
}

// Keeps the higher score, in memory only: with 500 stored, 450 changes nothing and 620 replaces
// it. An index without a record is ignored.
void SaveData::UpdateLevelScore(int level, int score) {
  if (IsRecord(level) && score > savedLevels()[level].bestScore) {
    savedLevels()[level].bestScore = score;
  }
}

void SaveData::UpdateActiveLevel(int level) {
  gameState().activeLevel = level;
  // Writes the whole file, so unlocks and scores still waiting in memory go with it.
  Save();
}

// Unlike its neighbours it does not save; the value reaches the file with the next Save.
void SaveData::UpdateActiveControlScheme(int schemeID) { gameState().activeControlScheme = schemeID; }

void SaveData::UpdateTypeControl(int type) {
  gameState().typeControl = type;
  Save();
}

// Levels 1 to 3 read the table, so level 1 gives 500; anything outside that range gives 0.
int SaveData::GetScoreRequirementOfLevel(int level) {
  if (level < 1 || level >= static_cast<int>(scoreRequirements.size())) {
    return 0;
  }
  return scoreRequirements[static_cast<std::size_t>(level)];
}

bool SaveData::IsLevelExist(int level) { return level < static_cast<int>(allLevels.size()); }

// The range check must come first, as the list's index operator does none.
bool SaveData::isLevelUnlocked(int level) { return IsRecord(level) && savedLevels()[level].isUnlocked; }

int SaveData::TotalHighscores() {
  int total = 0;
  for (const SavedLevel& level : savedLevels()) {
    total = SaturatingAdd(total, level.bestScore);
  }
  return total;
}

float SaveData::VolumSound() { return Prefs().GetFloat(volumSound); }
void SaveData::VolumSound(float value) { Prefs().SetFloat(volumSound, value); }
float SaveData::VolumMusic() { return Prefs().GetFloat(volumMusic); }
void SaveData::VolumMusic(float value) { Prefs().SetFloat(volumMusic, value); }
int SaveData::NumCoins() { return Prefs().GetInt(numCoins); }
void SaveData::NumCoins(int value) { Prefs().SetInt(numCoins, value); }
void SaveData::AddCoins(int amount) { NumCoins(SaturatingAdd(NumCoins(), amount)); }
int SaveData::ShipSellected() { return Prefs().GetInt(shipSellected); }
void SaveData::ShipSellected(int shipId) { Prefs().SetInt(shipSellected, shipId); }
bool SaveData::HintShown(std::string_view hint) { return Prefs().GetInt(hint) == 1; }
void SaveData::SetHintShown(std::string_view hint) { Prefs().SetInt(hint, 1); }
int SaveData::NewLevelNoti() { return Prefs().GetInt(newLevel); }
void SaveData::NewLevelNoti(int level) { Prefs().SetInt(newLevel, level); }
std::string SaveData::LastDayPlay() { return Prefs().GetString(lastDayPlay); }
void SaveData::LastDayPlay(std::string_view date) { Prefs().SetString(lastDayPlay, date); }
int SaveData::NumInDay() { return Prefs().GetInt(numInDay); }
void SaveData::NumInDay(int count) { Prefs().SetInt(numInDay, count); }

bool SaveData::GhostsShown() { return Prefs().GetInt(ghostsShown, 1) != 0; }
void SaveData::GhostsShown(bool shown) { Prefs().SetInt(ghostsShown, shown ? 1 : 0); }

int SaveData::getTimePlay(int map) { return Prefs().GetInt(TimePlayKey(map)); }
void SaveData::SetTimePlay(int map, int time) { Prefs().SetInt(TimePlayKey(map), time); }

bool SaveData::CheckOpenShip(ShipId id) { return Prefs().GetInt(OpenShipKey(id)) == 1; }
void SaveData::OpenShip(ShipId id, bool open) { Prefs().SetInt(OpenShipKey(id), open ? 1 : 0); }

SaveData::Transaction::Transaction() { Prefs().BeginTransaction(); }
// Committing in the destructor covers early returns and exceptions too, so the object's scope
// marks exactly which writes go together.
SaveData::Transaction::~Transaction() { Prefs().CommitTransaction(); }

// The ship's text is part of the stored key, so changing what ToString returns would lose track of
// ships already opened.
std::string SaveData::OpenShipKey(ShipId id) { return fmt::format("{}{}", openShip, ToString(id)); }

// Map 2 gives "timePlayMap_2".
std::string SaveData::TimePlayKey(int map) { return fmt::format("{}{}", timePlay, map); }

}  // namespace velkor
