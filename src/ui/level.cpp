/*
 * Fills one entry of the level list and handles its pick. Setup2 hands its arguments to the
 * smaller setters, which can also be called alone later, and parts of the entry that are not set
 * are skipped. A pick writes the level into the shared game state, clears its new-level mark and
 * passes the entry to the controller.
 */
#include "ui/level.h"

#include <fmt/format.h>

#include "core/definitions.h"
#include "persistence/save_data.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace velkor {

void LEVEL::Awake() {
  levelButton = gameObject().GetComponentInChildren<platform::Button>(true);
  rect = GetComponent<platform::RectTransform>();
  if (levelButton) levelButton->interactable = isUnlocked;
}

void LEVEL::Setup2(int name, bool _isUnlocked, int bestScore, int /*scoreToUnlock*/, platform::InterfaceRef<MenuHub> controller,
                   const std::string& iconMapSprite, bool newLevel) {
  platform::Log::Info(fmt::format("unlock {}   {}", name, isUnlocked ? "True" : "False"));
  SetLevelName(name);
  UnlockState(_isUnlocked, 0);
  SetLevelBestScore(bestScore);
  SetController(controller);
  if (iconMap) iconMap->sprite = iconMapSprite;
  if (newLevelNotification) newLevelNotification->SetActive(newLevel);
}

void LEVEL::SetLevelName(int name) {
  ID = name;
  const std::string_view mapName = platform::EnumName(static_cast<MapName>(name));
  if (levelNameText) levelNameText->text = mapName.empty() ? fmt::format("{}", name) : std::string(mapName);
}

void LEVEL::UnlockState(bool _IsUnlocked, int /*scoreOnPreviousToUnlock*/) {
  isUnlocked = _IsUnlocked;
  if (lockImage) lockImage->SetActive(!isUnlocked);
  if (levelButton) levelButton->interactable = isUnlocked;
}

void LEVEL::SetLevelBestScore(int bestScore) {
  if (bestScoreText) bestScoreText->text = fmt::format("BEST: {}", bestScore);
}

void LEVEL::ShowNewLevelNoti() {
  if (newLevelNotification) newLevelNotification->SetActive(true);
}

void LEVEL::ChangeListingSize(platform::Vector2 newSize) {
  // The rectangle is found in Awake, so a size asked for before that is dropped.
  if (rect) rect->SetSize(newSize);
}

void LEVEL::SetController(platform::InterfaceRef<MenuHub> controller) { gameController = controller; }

void LEVEL::OnClick_LoadLevel() {
  // Set before the controller is called, so ShowSelectedLevel already finds this level active.
  SaveData::gameState().activeLevel = ID;
  if (newLevelNotification) newLevelNotification->SetActive(false);
  // Only the announced level's own pick clears the stored id: with 2 stored, picking level 1
  // leaves the 2, while picking level 2 writes -1.
  if (SaveData::NewLevelNoti() == ID) SaveData::NewLevelNoti(-1);
  if (gameController) gameController->ShowSelectedLevel(this);
}

}  // namespace velkor
