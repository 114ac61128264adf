#include <gtest/gtest.h>

#include "app/game_components.h"
#include "platform/engine/engine.h"
#include "platform/scene/objects.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pad_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_router.h"

namespace velkor {
namespace {

using platform::GameObject;
using platform::Vector2;

// The UIGallery scene of the game's data, started, on a 1920 × 1080 window.
class GalleryTest : public ::testing::Test {
 protected:
  GalleryTest() : engine_({.contentDir = VELKOR_CONTENT_DIR}) {
    RegisterGameComponents(engine_.world().registry());
    engine_.world().scenes().LoadSceneNow("UIGallery");
    engine_.Step(1.0f / 60.0f);
    router_.SetScreenSize({1920.0f, 1080.0f});
  }

  GameObject& Find(const std::string& path) {
    GameObject* canvas = nullptr;
    for (const auto& root : engine_.world().scenes().ActiveScene().rootObjects()) {
      if (root->name() == "Canvas") canvas = root.get();
    }
    GameObject* found = canvas != nullptr ? canvas->FindChild(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  // The centre of the object's rectangle in window pixels.
  Vector2 Center(const std::string& path) {
    const platform::UiRect rect = Find(path).GetComponent<platform::RectTransform>()->Rect();
    return {rect.center().x, 1080.0f - rect.center().y};
  }

  void Click(const std::string& path) {
    const Vector2 at = Center(path);
    router_.PointerDown(platform::UiRouter::kMousePointer, at);
    router_.PointerUp(platform::UiRouter::kMousePointer, at);
  }

  platform::Engine engine_;
  platform::UiRouter router_;
};

TEST_F(GalleryTest, EachDialogsButtonHidesItsDialog) {
  for (const char* button : {"Confirm/Yes", "Confirm/No", "Confirm/Close", "Notice/Ok", "ItemUnlocked/Ok"}) {
    const std::string dialog = std::string(button).substr(0, std::string(button).find('/'));
    Find(dialog).SetActive(true);
    engine_.Step(1.0f / 60.0f);
    Click(button);
    EXPECT_FALSE(Find(dialog).activeSelf()) << button;
  }
}

TEST_F(GalleryTest, ItemPopupShowsItsNameWithoutOutlineAndClearsItOnOk) {
  const auto& name = *Find("ItemUnlocked/ItemName").GetComponent<platform::Text>();
  EXPECT_EQ(name.outlineWidth, 0.0f);
  Click("ItemUnlocked/Ok");
  EXPECT_EQ(name.text, "");
}

TEST_F(GalleryTest, PadButtonsAreHeldPerFingerAndOpaqueWhileHeld) {
  const platform::PadButtonFeed pad;
  const auto& leftImage = *Find("PadLeft").GetComponent<platform::Image>();
  EXPECT_FLOAT_EQ(leftImage.opacity(), 0.4f);
  router_.PointerDown(1, Center("PadLeft"));
  router_.PointerDown(2, Center("PadRight"));
  EXPECT_TRUE(pad.IsHeld("MobileLeftPad"));
  EXPECT_TRUE(pad.IsHeld("MobileRightPad"));
  EXPECT_FLOAT_EQ(leftImage.opacity(), 1.0f);
  router_.PointerUp(1, Center("PadLeft"));
  EXPECT_FALSE(pad.IsHeld("MobileLeftPad"));
  EXPECT_TRUE(pad.IsHeld("MobileRightPad"));
  EXPECT_FLOAT_EQ(leftImage.opacity(), 0.4f);
}

TEST_F(GalleryTest, EscapeClosesTheTopmostDialogWithABackButton) {
  router_.Navigate(platform::NavigationKey::Cancel);
  EXPECT_FALSE(Find("Notice").activeSelf());
  EXPECT_TRUE(Find("Confirm").activeSelf());
  router_.Navigate(platform::NavigationKey::Cancel);
  EXPECT_FALSE(Find("Confirm").activeSelf());
}

TEST_F(GalleryTest, TheLockedLevelTakesNoClickAndTheMenuListIsLaidOut) {
  EXPECT_FALSE(Find("Menu/Locked").GetComponent<platform::Button>()->interactable);
  router_.Rebuild();
  EXPECT_NEAR(Center("Menu/Shop").y - Center("Menu/Play").y, 130.0f, 1e-3f);
}

}  // namespace
}  // namespace velkor
