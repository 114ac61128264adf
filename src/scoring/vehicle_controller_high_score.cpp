// The controller's best scores and level unlocks.
#include "flow/vehicle_controller.h"

#include <fmt/format.h>

#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/level.h"

namespace velkor {

// Only a strictly better score is a new best; the file is written by the death that
// called this.
void VehicleController::CheckNewHighScore() {
  if (currentLevel < 0 || currentLevel >= SaveData::savedLevels.Count()) return;
  SavedLevel& level = SaveData::savedLevels[currentLevel];
  if (currentScore > level.bestScore) {
    newHighscore = true;
    level.bestScore = currentScore;
    if (currentLevel < static_cast<int>(levelUIList.size()) && levelUIList[currentLevel]) {
      levelUIList[currentLevel]->SetLevelBestScore(currentScore);
    }
    if (newHighscoreRedOutline) newHighscoreRedOutline->gameObject().SetActive(true);
  }
  if (highscoreText) highscoreText->text = fmt::format("{}", level.bestScore);
}

}  // namespace velkor
