/*
 * Switches the menu's screens and pages and builds the level list from the saved levels.
 * EnterUIMenu swaps whole screens, while ShowPage swaps pages by object name and finds them only
 * in allPages, so CreateListOfAllPagesInMenu has to run before it. CheckPageNames tests those
 * names up front and throws an error that names the scene file and the object.
 * CreateLevelSelectionMenu2 fills levelUIList, which the unlock announcement and the resizing of
 * the selected entry then work on.
 */
#include "ui/menu_pages.h"

#include <fmt/format.h>

#include "core/game_names.h"
#include "maps/object_pool_extensions.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/scene/data_error.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/ui/text.h"
#include "ui/level.h"
#include "ui/menu_button.h"

namespace velkor {
namespace {

using platform::Log;

// The text between the name's first and second underscore ("PAGE_LEVELSELECT" gives
// "LEVELSELECT"); a name without an underscore has no title.
std::string PageTitle(std::string_view pageName) {
  const std::size_t first = pageName.find('_');
  if (first == std::string_view::npos) return {};
  const std::string_view rest = pageName.substr(first + 1);
  // Without a second underscore find gives npos and substr takes all the rest; "PAGE_A_B" gives
  // "A".
  return std::string(rest.substr(0, rest.find('_')));
}

}  // namespace

// The five screens are hidden before the chosen one is shown, so two of them never stay up
// together. Null leaves them all hidden. The result is true only when the main menu was entered.
bool MenuPages::EnterUIMenu(platform::GameObject* menuToEnter) {
  for (const platform::Ref<platform::GameObject>* group :
       {&mainMenuUI, &levelStartedUI, &levelDeathUI, &pausedUI, &CompleteUI}) {
    if (*group) (*group)->SetActive(false);
  }
  if (menuToEnter == nullptr) return false;
  menuToEnter->SetActive(true);
  return menuToEnter == mainMenuUI.Get();
}

void MenuPages::CreateListOfAllPagesInMenu() {
  // Starting from empty keeps a second call from listing pages twice. The children's order
  // matters, as isThisMainPage takes the first page for the main one.
  allPages.clear();
  if (!pagesParent) return;
  for (int child = 0; child < pagesParent->childCount(); ++child) allPages.emplace_back(&pagesParent->GetChild(child));
}

void MenuPages::ShowPage(const std::string& pageName) {
  if (returnButtonObject) returnButtonObject->SetActive(!isThisMainPage(pageName));
  for (const platform::Ref<platform::GameObject>& page : allPages) {
    if (!page) continue;
    // A name that no page has hides them all.
    const bool shown = page->name() == pageName;
    page->SetActive(shown);
    // Only the menu's own badge goes; the badges on the level entries stay until their level is
    // picked or the list is rebuilt.
    if (shown && pageName == Pages::LevelSelect) HideNewLevelBadge();
  }
  if (currentPageNameText) currentPageNameText->text = PageTitle(pageName);
}

bool MenuPages::isThisMainPage(const std::string& pageName) const {
  // Goes by position, not by a fixed name; with no pages listed, no name is the main page.
  return !allPages.empty() && allPages.front() && allPages.front()->name() == pageName;
}

void MenuPages::ShowMainPage() { ShowPage(std::string(Pages::MainMenu)); }

void MenuPages::ShowLevelSelectPage() { ShowPage(std::string(Pages::LevelSelect)); }

void MenuPages::CheckPageNames(const std::string& sceneFile) const {
  if (!pagesParent) return;
  const platform::GameObject& pages = *pagesParent;
  const auto fail = [&sceneFile](const platform::GameObject& at, const std::string& what) {
    throw platform::DataError(fmt::format("{}: {}: {}", sceneFile, at.PathFromRoot(), what));
  };
  // The main page has to be the first child, or ShowPage would hide the return button on the wrong
  // page.
  if (pages.childCount() == 0 || pages.GetChild(0).name() != Pages::MainMenu) {
    fail(pages, fmt::format("expected the main page \"{}\" first", Pages::MainMenu));
  }
  for (const std::string_view name : Pages::Named) {
    if (pages.FindChild(name) == nullptr) fail(pages, fmt::format("expected a page named \"{}\"", name));
  }
  if (!mainMenuUI) return;
  // A misspelt pageToEnter would otherwise show up only at the click, as a menu with every page
  // hidden.
  for (const MenuButton* button : mainMenuUI->GetComponentsInChildren<MenuButton>(true)) {
    if (pages.FindChild(button->pageToEnter) == nullptr) {
      fail(button->gameObject(), fmt::format("the menu button opens the page \"{}\", which the menu does not have",
                                             button->pageToEnter));
    }
  }
}

void MenuPages::CreateLevelSelectionMenu2(int newlevel, const platform::InterfaceRef<MenuHub>& hub) {
  Log::Info(fmt::format(".....{} SaveData.savedLevels = {}", levelUIList.size(), SaveData::savedLevels().Count()));
  // The entries were not made by the pool, so it destroys them.
  for (const platform::Ref<LEVEL>& entry : levelUIList) ObjectPoolExtensions::Recycle(entry.Get());
  levelUIList.clear();
  // Without a template the old entries are already gone and the list stays empty.
  if (!levelListingPrefab) return;
  for (int index = 0; index < SaveData::savedLevels().Count(); ++index) {
    const SavedLevel& saved = SaveData::savedLevels()[index];
    Log::Info(fmt::format("===> {}    {}", saved.id, newlevel));
    platform::GameObject& listing = platform::Instantiate(*levelListingPrefab, levelListTransform.Get());
    LEVEL* entry = listing.GetComponent<LEVEL>();
    if (entry == nullptr) {
      Log::Error(fmt::format("{}: the level-list template holds no LEVEL; the list is left empty", listing.name()));
      // The copy just made would otherwise stay on screen under the list. Every level uses the
      // same template, so going on to the next one would fail too.
      platform::DestroyImmediate(listing);
      return;
    }
    // The saved id, not the loop index, picks the icon. With 3 icons, ids 0 to 2 have one, and -1
    // or 3 gets none instead of reading outside the list.
    const std::string icon = saved.id >= 0 && saved.id < static_cast<int>(mapIcon.size()) ? mapIcon[saved.id] : "";
    entry->Setup2(saved.id, saved.isUnlocked, saved.bestScore, SaveData::GetScoreRequirementOfLevel(saved.id), hub,
                  icon, newlevel == saved.id);
    listing.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    levelUIList.emplace_back(entry);
  }
}

// Only the chosen entry stands out: every other one, authored or built, is back to the
// unselected size.
void MenuPages::EnlargeSelectedLevel(LEVEL& selectedLevel) {
  for (const auto* list : {&levelList, &levelUIList}) {
    for (const platform::Ref<LEVEL>& entry : *list) {
      if (entry && entry.Get() != &selectedLevel) entry->ChangeListingSize(unSelectedLevelListingSize);
    }
  }
  selectedLevel.ChangeListingSize(selectedLevelListingSize);
}

// `level` is a position in levelUIList, which follows the order of savedLevels; anything out of
// range, such as -1 or a list not built yet, gives null.
LEVEL* MenuPages::Entry(int level) const {
  return level >= 0 && level < static_cast<int>(levelUIList.size()) ? levelUIList[level].Get() : nullptr;
}

void MenuPages::AnnounceUnlockedLevel(int level) {
  // The menu's badge is shown even when the list has no entry for the level.
  if (newLevelNotification) newLevelNotification->SetActive(true);
  LEVEL* entry = Entry(level);
  if (entry == nullptr) return;
  // Changes only the entry on screen; the saved unlock state is not written here.
  entry->UnlockState(true, 0);
  entry->ShowNewLevelNoti();
}

void MenuPages::HideNewLevelBadge() {
  if (newLevelNotification) newLevelNotification->SetActive(false);
}

}  // namespace velkor
