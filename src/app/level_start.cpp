#include "app/level_start.h"

#include <fmt/format.h>

#include "app/game_engine.h"
#include "flow/vehicle_controller.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_error.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_router.h"
#include "platform/ui/ui_system.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// The name of the main menu's play button.
constexpr std::string_view kPlayButton = "Play";

bool IsUnlockedInSave(int level, const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / "save.dat";
  if (level == 0) return true;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return false;
  try {
    const SaveFileContents contents = ReadSaveFile(file);
    return level < static_cast<int>(contents.levels.size()) && contents.levels[level].isUnlocked;
  } catch (const SaveFileError&) {
    return false;
  }
}

platform::GameObject* ShownPlayButton(const VehicleController& controller) {
  if (!controller.mainMenuUI) return nullptr;
  return controller.mainMenuUI->FindInTree([](const platform::GameObject& object) {
    return object.name() == kPlayButton && object.GetComponent<platform::Button>() != nullptr;
  });
}

}  // namespace

std::optional<std::string> RefusalToPick(int level, const std::filesystem::path& dataFolder) {
  const int levels = static_cast<int>(SaveData::allLevels.size());
  if (level < 0 || level >= levels) {
    return fmt::format("--level {}: there is no such level (the levels are 0 to {})", level, levels - 1);
  }
  try {
    if (!IsUnlockedInSave(level, dataFolder)) {
      return fmt::format("--level {}: the level is locked (complete level {} first)", level, level - 1);
    }
  } catch (const platform::StorageError& error) {
    return error.what();
  }
  return std::nullopt;
}

LevelStart::LevelStart(GameEngine& game, int level, bool play) : game_(game), level_(level), play_(play) {
  if (VehicleController* controller = VehicleController::instance.Get(); controller != nullptr) {
    controller->PickLevel(level);
  } else {
    platform::Log::Error("the first scene holds no VehicleController; no level can be picked");
    status_ = Status::Failed;
  }
}

LevelStart::Status LevelStart::AfterFrame() {
  if (status_ != Status::Loading) return status_;
  const VehicleController* controller = VehicleController::instance.Get();
  const bool loaded = controller != nullptr && controller->playerControl &&
                      platform::SceneManager::Get().ActiveSceneName() == fmt::format("Level{}", level_);
  if (!loaded) {
    status_ = Status::Failed;
    return status_;
  }
  status_ = Status::Ready;
  if (!play_) return status_;
  platform::UiRouter& router = game_.ui().router();
  const platform::GameObject* play = ShownPlayButton(*controller);
  const std::optional<platform::Vector2> at = play != nullptr ? router.ScreenCenterOf(*play) : std::nullopt;
  if (!at) {
    platform::Log::Error(fmt::format("the main menu shows no {} button; the run cannot start", kPlayButton));
    status_ = Status::Failed;
    return status_;
  }
  router.PointerDown(platform::UiRouter::kMousePointer, *at);
  router.PointerUp(platform::UiRouter::kMousePointer, *at);
  return status_;
}

}  // namespace velkor
