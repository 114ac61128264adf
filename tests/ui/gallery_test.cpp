#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pad_button.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;

// The UIGallery scene of the game's data, started.
class GalleryTest : public GameFixture {
 protected:
  GalleryTest() { Start("UIGallery"); }

  GameObject& Find(const std::string& path) { return Object("Canvas/" + path); }
};

TEST_F(GalleryTest, EachDialogsButtonHidesItsDialog) {
  for (const char* button : {"Confirm/Yes", "Confirm/No", "Confirm/Close", "Notice/Ok", "ItemUnlocked/Ok"}) {
    const std::string dialog = std::string(button).substr(0, std::string(button).find('/'));
    Find(dialog).SetActive(true);
    StepFrames(1);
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
  Press("PadLeft", 1);
  Press("PadRight", 2);
  EXPECT_TRUE(pad.IsHeld("MobileLeftPad"));
  EXPECT_TRUE(pad.IsHeld("MobileRightPad"));
  EXPECT_FLOAT_EQ(leftImage.opacity(), 1.0f);
  Release("PadLeft", 1);
  EXPECT_FALSE(pad.IsHeld("MobileLeftPad"));
  EXPECT_TRUE(pad.IsHeld("MobileRightPad"));
  EXPECT_FLOAT_EQ(leftImage.opacity(), 0.4f);
}

TEST_F(GalleryTest, EscapeClosesTheTopmostDialogWithABackButton) {
  router().Navigate(platform::NavigationKey::Cancel);
  EXPECT_FALSE(Find("Notice").activeSelf());
  EXPECT_TRUE(Find("Confirm").activeSelf());
  router().Navigate(platform::NavigationKey::Cancel);
  EXPECT_FALSE(Find("Confirm").activeSelf());
}

TEST_F(GalleryTest, TheLockedLevelTakesNoClickAndTheMenuListIsLaidOut) {
  EXPECT_FALSE(Find("Menu/Locked").GetComponent<platform::Button>()->interactable);
  EXPECT_NEAR(CenterOf("Menu/Shop").y - CenterOf("Menu/Play").y, 130.0f, 1e-3f);
}

}  // namespace
}  // namespace velkor::testing
