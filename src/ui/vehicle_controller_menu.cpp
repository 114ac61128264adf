// The controller's UI groups, menu pages and level list.
#include "flow/vehicle_controller.h"

#include <fmt/format.h>

#include "audio/sfx_manager.h"
#include "flow/track.h"
#include "maps/object_pool_extensions.h"
#include "maps/prefab_cache.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/template.h"
#include "platform/ui/text.h"
#include "ship/camera_controller.h"
#include "ui/level.h"

namespace velkor {
namespace {

using platform::Log;

// These must equal the page objects' names, because ShowPage finds a page by comparing names.
constexpr std::string_view kMainPage = "PAGE_MAINMENU";
constexpr std::string_view kLevelSelectPage = "PAGE_LEVELSELECT";

// The text between the name's first and second underscore ("PAGE_LEVELSELECT" gives
// "LEVELSELECT"); a name without an underscore has no title.
std::string PageTitle(std::string_view pageName) {
  const std::size_t first = pageName.find('_');
  if (first == std::string_view::npos) return {};
  const std::string_view rest = pageName.substr(first + 1);
  // Without a second underscore the search gives npos, and substr then takes all the rest.
  return std::string(rest.substr(0, rest.find('_')));
}

}  // namespace

// Leaves at most one of the five groups visible by switching all of them off before the wanted one
// goes on. Null only hides them and keeps `state`; entering the main menu group is the one case
// that changes it.
void VehicleController::EnterUIMenu(platform::GameObject* menuToEnter) {
  for (const platform::Ref<platform::GameObject>* group :
       {&mainMenuUI, &levelStartedUI, &levelDeathUI, &pausedUI, &CompleteUI}) {
    if (*group) (*group)->SetActive(false);
  }
  if (menuToEnter == nullptr) return;
  menuToEnter->SetActive(true);
  if (menuToEnter == mainMenuUI.Get()) state = State::MainMenu;
}

// Rebuilds the page list from the direct children of `pagesParent`. Their order matters, since
// isThisMainPage takes the first child as the main page. Without a parent the list ends up empty
// and ShowPage has nothing to switch.
void VehicleController::CreateListOfAllPagesInMenu() {
  allPages.clear();
  if (!pagesParent) return;
  for (int child = 0; child < pagesParent->childCount(); ++child) allPages.emplace_back(&pagesParent->GetChild(child));
}

// Switches on the page with this name and every other page off. A name that matches no page
// therefore hides them all, while the return button is shown and the title is still set from the
// name.
void VehicleController::ShowPage(const std::string& pageName) {
  if (returnButtonObject) returnButtonObject->SetActive(!isThisMainPage(pageName));
  for (const platform::Ref<platform::GameObject>& page : allPages) {
    if (!page) continue;
    const bool shown = page->name() == pageName;
    page->SetActive(shown);
    // Opening the level list turns off the menu's own badge; the badges on single entries stay
    // until their level is picked.
    if (shown && pageName == kLevelSelectPage && newLevelNotification) newLevelNotification->SetActive(false);
  }
  if (currentPageNameText) currentPageNameText->text = PageTitle(pageName);
}

// Goes by position, not by a fixed name. False while the list is empty or its first page is gone.
bool VehicleController::isThisMainPage(const std::string& pageName) const {
  return !allPages.empty() && allPages.front() && allPages.front()->name() == pageName;
}

// Rebuilds the list with one entry per saved level, in saved order. `newlevel` is the id whose
// entry gets the badge; an id that no saved level has marks none.
void VehicleController::CreateLevelSelectionMenu2(int newlevel) {
  Log::Info(fmt::format(".....{} SaveData.savedLevels = {}", levelUIList.size(), SaveData::savedLevels.Count()));
  // The entries were not made by the pool, so it destroys them.
  for (const platform::Ref<LEVEL>& entry : levelUIList) ObjectPoolExtensions::Recycle(entry.Get());
  levelUIList.clear();
  // Checked after the clearing, so a missing template leaves an empty list, not references to
  // recycled entries.
  if (!levelListingPrefab) return;
  for (int index = 0; index < SaveData::savedLevels.Count(); ++index) {
    const SavedLevel& saved = SaveData::savedLevels[index];
    Log::Info(fmt::format("===> {}    {}", saved.id, newlevel));
    platform::GameObject& listing = platform::Instantiate(*levelListingPrefab, levelListTransform.Get());
    LEVEL* entry = listing.GetComponent<LEVEL>();
    if (entry == nullptr) {
      Log::Error(fmt::format("{}: the level-list template holds no LEVEL; the list is left empty", listing.name()));
      // Otherwise the instance just made would stay under the list's transform without a LEVEL to
      // drive it.
      platform::DestroyImmediate(listing);
      return;
    }
    // An id outside `mapIcon` gets an empty icon name: with three icons, ids 0 to 2 have one and
    // id 3 does not.
    const std::string icon = saved.id >= 0 && saved.id < static_cast<int>(mapIcon.size()) ? mapIcon[saved.id] : "";
    entry->Setup2(saved.id, saved.isUnlocked, saved.bestScore, SaveData::GetScoreRequirementOfLevel(saved.id), this,
                  icon, newlevel == saved.id);
    listing.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    levelUIList.emplace_back(entry);
  }
}

// Returns to the main page, loads the saved scene, then updates the entry sizes and the sky. When
// the call comes from OnClick_LoadLevel, the picked id is already in the save state.
void VehicleController::ShowSelectedLevel(LEVEL* selectedLevel) {
  if (selectedLevel == nullptr) return;
  ShowPage(std::string(kMainPage));
  if (sfx && sfx->menuButtonSFX) sfx->menuButtonSFX->Play();
  LoadLastSavedScene();
  // Only the chosen entry stands out: every other one, authored or built, is back to
  // the unselected size.
  for (const auto* list : {&levelList, &levelUIList}) {
    for (const platform::Ref<LEVEL>& entry : *list) {
      if (entry && entry.Get() != selectedLevel) entry->ChangeListingSize(unSelectedLevelListingSize);
    }
  }
  selectedLevel->ChangeListingSize(selectedLevelListingSize);
  // The sky is looked up by the picked entry's id and stays as it is when the camera controller or
  // the cache is absent.
  if (cameraController && prefabCache) cameraController->SetSkyBox(prefabCache->GetMatSkyBox(selectedLevel->ID));
}

// Without a playable level loaded there is nothing to start: the player is sent to
// the level list to pick one.
void VehicleController::OnClickPlayLevel() {
  if (!currentTrackControl) {
    ShowPage(std::string(kLevelSelectPage));
    return;
  }
  OnLevelStarting();
}

}  // namespace velkor
