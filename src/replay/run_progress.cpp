/*
 * Builds a save file and preferences that hold just what a recorded run read at its start: each
 * level gets its default entry, and the run's own level is then unlocked and given its best score.
 * A failed write of the save file throws out of here before the preferences are touched.
 */
#include "replay/run_progress.h"

#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "persistence/saved_level_list.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage.h"

namespace velkor {

void SeedProgress(const RunStart& start) {
  SavedLevelList levels;
  for (std::size_t index = 0; index < SaveData::allLevels.size(); ++index) {
    const std::int32_t id = SaveData::allLevels[index];
    SavedLevel level = DefaultSavedLevel(id, index == 0);
    if (id == start.level) {
      level.isUnlocked = true;
      level.bestScore = start.bestScore;
    }
    levels.Add(level);
  }
  const GameState state{.activeLevel = start.level, .activeControlScheme = 0, .typeControl = start.controlType};
  platform::ReplaceFileAtomically(platform::Storage::Folder() / "save.dat", EncodeSaveFile(levels, state));
  platform::Preferences& prefs = platform::Storage::Prefs();
  // Cleared before the three values are set, or it would wipe them too.
  prefs.DeleteAll();
  prefs.SetInt(SaveData::numCoins, start.coins);
  prefs.SetInt(SaveData::shipSellected, start.hull);
  prefs.SetInt(SaveData::OpenShipKey(static_cast<ShipId>(start.hull)), 1);
}

}  // namespace velkor
