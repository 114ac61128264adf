#include "ui/new_item_unlocked.h"

#include "platform/scene/game_object.h"

namespace velkor {

namespace {

// Labels of objects whose own flag is on, from the pop-up down: the pop-up itself is
// becoming active while this runs.
void ClearOutlines(const platform::GameObject& object) {
  if (!object.activeSelf()) return;
  std::vector<platform::Text*> labels;
  object.GetComponents(labels);
  for (platform::Text* label : labels) {
    if (label->enabled()) label->outlineWidth = 0.0f;
  }
  for (int i = 0; i < object.childCount(); ++i) ClearOutlines(object.GetChild(i));
}

}  // namespace

void NewItemUnlocked::Awake() { ClearOutlines(gameObject()); }

void NewItemUnlocked::Show(const std::string& itemName) {
  gameObject().SetActive(true);
  if (platform::Text* label = itemUnlockedText.Get(); label != nullptr) label->text = itemName;
}

void NewItemUnlocked::Hide() {
  if (platform::Text* label = itemUnlockedText.Get(); label != nullptr) label->text.clear();
  gameObject().SetActive(false);
}

void NewItemUnlocked::OnClick_OkButton() { Hide(); }

}  // namespace velkor
