/*
 * Decides whether a level may be picked, then picks it and checks that it came up. RefusalToPick
 * works from the level table and the save file alone, so it can run before an engine exists.
 * LevelStart picks in its constructor, and the first AfterFrame call settles the status for good.
 */
#include "app/level_start.h"

#include <fmt/format.h>

#include "flow/vehicle_controller.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_error.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

bool IsUnlockedInSave(int level, const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / "save.dat";
  if (level == 0) return true;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return false;
  try {
    const SaveFileContents contents = ReadSaveFile(file);
    // The size check comes first because a save may hold fewer levels than the table; a level
    // beyond its end counts as locked.
    return level < static_cast<int>(contents.levels.size()) && contents.levels[level].isUnlocked;
  } catch (const SaveFileError&) {
    // A damaged save means locked, while a StorageError passes through to RefusalToPick, which
    // returns its text.
    return false;
  }
}

}  // namespace

std::optional<std::string> RefusalToPick(int level, const std::filesystem::path& dataFolder) {
  const int levels = static_cast<int>(SaveData::allLevels.size());
  if (level < 0 || level >= levels) {
    return fmt::format("--level {}: there is no such level (the levels are 0 to {})", level, levels - 1);
  }
  try {
    if (!IsUnlockedInSave(level, dataFolder)) {
      // Level 0 is never locked, so level - 1 is at least 0: level 3 asks for level 2.
      return fmt::format("--level {}: the level is locked (complete level {} first)", level, level - 1);
    }
  } catch (const platform::StorageError& error) {
    return error.what();
  }
  return std::nullopt;
}

LevelStart::LevelStart(int level, bool play) : level_(level), play_(play) {
  if (VehicleController* controller = VehicleController::instance().Get(); controller != nullptr) {
    controller->PickLevel(level);
  } else {
    platform::Log::Error("the first scene holds no VehicleController; no level can be picked");
    status_ = Status::Failed;
  }
}

LevelStart::Status LevelStart::AfterFrame() {
  if (status_ != Status::Loading) return status_;
  VehicleController* controller = VehicleController::instance().Get();
  const bool loaded = controller != nullptr && controller->run.playerControl &&
                      platform::SceneManager::Get().ActiveSceneName() == fmt::format("Level{}", level_);
  // There is no second try: the scene must be active after the first frame.
  if (!loaded) {
    status_ = Status::Failed;
    return status_;
  }
  status_ = Status::Ready;
  // What the main menu's Play button does.
  if (play_) controller->OnClickPlayLevel();
  return status_;
}

}  // namespace velkor
