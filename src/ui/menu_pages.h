#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/interface_ref.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "ui/menu_hub.h"

namespace velkor {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class LEVEL;

// The game's user interface in two layers: the controller's UI groups (main menu,
// HUD, game over, pause, level complete, of which at most one shows, and the
// countdown), and inside the main menu its named pages, one shown at a time, with the
// back button, the title and the level list built from the saved progress.
class MenuPages {
 public:
  platform::Ref<platform::GameObject> mainMenuUI;
  platform::Ref<platform::GameObject> levelStartedUI;
  platform::Ref<platform::GameObject> levelDeathUI;
  platform::Ref<platform::GameObject> levelStartingUI;
  platform::Ref<platform::GameObject> pausedUI;
  platform::Ref<platform::GameObject> CompleteUI;
  platform::Ref<platform::GameObject> pagesParent;
  // The direct children of pagesParent; the first is the main page.
  std::vector<platform::Ref<platform::GameObject>> allPages;
  platform::Ref<platform::GameObject> returnButtonObject;
  platform::Ref<platform::Text> currentPageNameText;
  // The menu's badge announcing a newly unlocked level.
  platform::Ref<platform::GameObject> newLevelNotification;
  platform::TemplateRef levelListingPrefab;
  platform::Ref<platform::GameObject> levelListTransform;
  // The built level-list entries; index = level id.
  std::vector<platform::Ref<LEVEL>> levelUIList;
  // Authored entries set to the unselected size before an entry is enlarged.
  std::vector<platform::Ref<LEVEL>> levelList;
  // Map icon sprite per level id.
  std::vector<std::string> mapIcon;
  static inline const platform::Vector2 selectedLevelListingSize{300.0f, 300.0f};
  static inline const platform::Vector2 unSelectedLevelListingSize{280.0f, 280.0f};

  template <class V>
  void Fields(V& v) {
    v("mainMenuUI", mainMenuUI, platform::Required);
    v("levelStartedUI", levelStartedUI, platform::Required);
    v("levelDeathUI", levelDeathUI, platform::Required);
    v("levelStartingUI", levelStartingUI, platform::Required);
    v("pausedUI", pausedUI, platform::Required);
    v("CompleteUI", CompleteUI, platform::Required);
    v("pagesParent", pagesParent);
    v("returnButtonObject", returnButtonObject);
    v("currentPageNameText", currentPageNameText);
    v("newLevelNotification", newLevelNotification);
    v("levelListingPrefab", levelListingPrefab);
    v("levelListTransform", levelListTransform);
    v("levelList", levelList);
    v("mapIcon", mapIcon);
  }

  // Hides every group but the countdown, then shows `menuToEnter` (none: all stay
  // hidden). Returns whether that was the main menu.
  bool EnterUIMenu(platform::GameObject* menuToEnter);
  void CreateListOfAllPagesInMenu();
  // Shows the page of that name alone; a name no page has hides them all.
  void ShowPage(const std::string& pageName);
  bool isThisMainPage(const std::string& pageName) const;
  void ShowMainPage();
  void ShowLevelSelectPage();
  // The pages the code shows are all there, the main page first, and every menu
  // button of the main menu opens a page the menu has. Throws DataError naming
  // `sceneFile` and the object that misses one.
  void CheckPageNames(const std::string& sceneFile) const;
  // Rebuilds the level list from the saved progress; the entry of `newlevel` shows
  // the new-level badge. Each entry picks its level through `hub`.
  void CreateLevelSelectionMenu2(int newlevel, const platform::InterfaceRef<MenuHub>& hub);
  // The picked entry stands out on the list, every other one at the unselected size.
  void EnlargeSelectedLevel(LEVEL& selectedLevel);

  // The list's entry of a level; nullptr when the list has none.
  LEVEL* Entry(int level) const;
  // A completion unlocked `level`: its entry opens and shows the badge, as does the
  // menu.
  void AnnounceUnlockedLevel(int level);
  void HideNewLevelBadge();
};

}  // namespace velkor
