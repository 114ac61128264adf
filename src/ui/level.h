#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/interface_ref.h"
#include "platform/scene/ref.h"
#include "ui/menu_hub.h"

namespace velkor {

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform


// One entry of the level-selection list: the map's name and icon, the best score, a
// lock while locked and a new-level badge. Its button picks the level.
class LEVEL : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::LEVEL";

  // The level id.
  int ID = 0;
  platform::Ref<platform::Text> levelNameText;
  // "BEST: " and the level's best score.
  platform::Ref<platform::Text> bestScoreText;
  platform::Ref<platform::Image> iconMap;
  // Shown while the level is locked.
  platform::Ref<platform::GameObject> lockImage;
  // The new-level badge.
  platform::Ref<platform::GameObject> newLevelNotification;
  bool isUnlocked = false;
  // Found at creation: the button among the entry's children, the entry's rectangle.
  platform::Ref<platform::Button> levelButton;
  platform::Ref<platform::RectTransform> rect;
  platform::InterfaceRef<MenuHub> gameController;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("levelNameText", levelNameText);
    v("bestScoreText", bestScoreText);
    v("iconMap", iconMap);
    v("lockImage", lockImage);
    v("newLevelNotification", newLevelNotification);
  }

  template <class M>
  void Methods(M& m) {
    m("OnClick_LoadLevel", &LEVEL::OnClick_LoadLevel);
  }

  // Finds the button and the rectangle; a lock state set before then reaches the
  // button here.
  void Awake() override;

  // `name` is the level id; `scoreToUnlock` is not used.
  void Setup2(int name, bool _isUnlocked, int bestScore, int scoreToUnlock, platform::InterfaceRef<MenuHub> controller,
              const std::string& iconMapSprite, bool newLevel);
  // The id and the map's name ("Ocean", "Space", "Cloud"; an id with no map name
  // shows as its number).
  void SetLevelName(int name);
  // Lock image shown and button refused while locked; the second argument is unused.
  void UnlockState(bool _IsUnlocked, int scoreOnPreviousToUnlock);
  void SetLevelBestScore(int bestScore);
  void ShowNewLevelNoti();
  void ChangeListingSize(platform::Vector2 newSize);
  void SetController(platform::InterfaceRef<MenuHub> controller);
  // The pick: the level becomes the active one and the controller selects it.
  void OnClick_LoadLevel();
};

}  // namespace velkor
