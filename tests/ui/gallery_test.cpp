/*
 * Drives the two user interface gallery scenes through clicks, finger presses and the cancel key,
 * and checks the widgets' state and layout. The tests on GalleryTest find UIGallery already
 * started by its constructor, while the other two fixtures are empty and leave each test to start
 * the scene it needs. The layout tests rebuild a widget tree for a given screen size and hand it
 * to a LayoutCheck, whose findings are compared as text. The last test misplaces a dialog on
 * purpose to show that the check can fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pad_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tree.h"
#include "support/game_fixture.h"
#include "support/layout_check.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Vector2;

// The UIGallery scene of the game's data, started.
class GalleryTest : public GameFixture {
 protected:
  GalleryTest() { Start("UIGallery"); }

  // Paths here start below the canvas, so "PadLeft" finds "Canvas/PadLeft".
  GameObject& Find(const std::string& path) { return Object("Canvas/" + path); }
};

TEST_F(GalleryTest, EachDialogsButtonHidesItsDialog) {
  for (const char* button : {"Confirm/Yes", "Confirm/No", "Confirm/Close", "Notice/Ok", "ItemUnlocked/Ok"}) {
    // The dialog is the part of the path before the slash: "Confirm/Yes" gives "Confirm". Three of
    // the buttons share that dialog and each click hides it, so it is shown again and given a
    // frame before the next click.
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

// The second argument of Press and Release is the finger. Lifting finger 1 must free the left pad
// alone, while finger 2 still holds the right one, and the image's opacity goes from 0.4 to 1 and
// back with the hold.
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

// One press closes one dialog: the first hides Notice and must leave Confirm open for the second.
TEST_F(GalleryTest, EscapeClosesTheTopmostDialogWithABackButton) {
  router().Navigate(platform::NavigationKey::Cancel);
  EXPECT_FALSE(Find("Notice").activeSelf());
  EXPECT_TRUE(Find("Confirm").activeSelf());
  router().Navigate(platform::NavigationKey::Cancel);
  EXPECT_FALSE(Find("Confirm").activeSelf());
}

TEST_F(GalleryTest, TheLockedLevelTakesNoClickAndTheMenuListIsLaidOut) {
  EXPECT_FALSE(Find("Menu/Locked").GetComponent<platform::Button>()->interactable);
  // The y of Shop's centre is the greater one, by 130.
  EXPECT_NEAR(CenterOf("Menu/Shop").y - CenterOf("Menu/Play").y, 130.0f, 1e-3f);
}

class MenuGalleryTest : public GameFixture {};

TEST_F(MenuGalleryTest, ShopRowsOverrideTheTextButtonNestedInThemByPath) {
  Start("UIMenuGallery");
  struct Case {
    const char* row;
    bool selectShown;
    const char* select;
    bool priceShown;
    const char* price;
  };
  // Each row states both of the button's texts and which is shown. The text of the hidden one is
  // checked too: normalShip keeps its price "500" out of sight while "Selected" shows.
  const Case cases[] = {
      {"normalShip", true, "Selected", false, "500"},  // the gallery's overrides through the row
      {"skin1", false, "Select", true, "500"},         // the row template's own overrides
      {"skin2", false, "Select", true, "1500"},
  };
  for (const Case& c : cases) {
    const GameObject& buy = Object("Canvas/Ships/" + std::string(c.row) + "/Buy");
    EXPECT_EQ(buy.FindChild("Label")->activeSelf(), c.selectShown) << c.row;
    EXPECT_EQ(buy.FindChild("Label")->GetComponent<platform::Text>()->text, c.select) << c.row;
    EXPECT_EQ(buy.FindChild("Price")->activeSelf(), c.priceShown) << c.row;
    EXPECT_EQ(buy.FindChild("Price")->GetComponent<platform::Text>()->text, c.price) << c.row;
    // The row paints the button orange over the text button's blue; the press is the button's own.
    EXPECT_EQ(buy.GetComponent<platform::Image>()->color, (platform::Color{0.98f, 0.62f, 0.12f, 1.0f})) << c.row;
    // The row changes the button's colour but not this value, so a row that replaced the whole
    // button instead of single fields would fail here.
    EXPECT_FLOAT_EQ(buy.GetComponent<platform::Button>()->pressedScale, 0.95f) << c.row;
  }
}

class GalleryLayoutTest : public GameFixture {};

// The three sizes share a height of 720 and differ in width: 1280 is 16:9, 960 is 4:3 and 1600 is
// 20:9. The canvas is looked up again after each Start, because it belongs to the scene just
// started.
TEST_F(GalleryLayoutTest, EveryWidgetIsOnScreenAndNoneOverlapsAnotherAt16By9And4By3And20By9) {
  for (const char* scene : {"UIGallery", "UIMenuGallery"}) {
    Start(scene);
    const GameObject& canvas = Object("Canvas");
    for (const Vector2 screen : {Vector2(1280.0f, 720.0f), Vector2(960.0f, 720.0f), Vector2(1600.0f, 720.0f)}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(static_cast<int>(screen.x)) + "x720");
      platform::UiTree tree;
      tree.Rebuild(screen);
      const LayoutCheck check(tree);
      // A scene that drew nothing would have nothing off screen and no overlaps, so the two checks
      // below would pass without meaning anything.
      EXPECT_GT(check.drawnCount(), 30) << "the scene is shown";
      EXPECT_EQ(Lines(check.OffScreen()), "");
      EXPECT_EQ(Lines(check.Overlaps(canvas)), "");
    }
  }
}

// Searches the findings for the expected line instead of comparing them whole, since a moved
// dialog may disturb other widgets as well.
TEST_F(GalleryLayoutTest, TheCheckSeesAWidgetMovedOntoAnotherOrOffScreen) {
  Start("UIGallery");
  const GameObject& canvas = Object("Canvas");
  auto& notice = *Object("Canvas/Notice").GetComponent<platform::RectTransform>();
  notice.anchoredPosition.y = 200.0f;  // onto the confirmation above it
  platform::UiTree tree;
  tree.Rebuild({1280.0f, 720.0f});
  EXPECT_NE(Lines(LayoutCheck(tree).Overlaps(canvas)).find("Canvas/Confirm overlaps Canvas/Notice"), std::string::npos);
  // Sets both coordinates, so the upward shift of 200 is gone and only the move to the right is
  // tested. The tree is rebuilt after each move, before a new check reads it.
  notice.anchoredPosition = {400.0f, 0.0f};  // past the right edge
  tree.Rebuild({1280.0f, 720.0f});
  EXPECT_NE(Lines(LayoutCheck(tree).OffScreen()).find("Canvas/Notice is off screen"), std::string::npos);
}

}  // namespace
}  // namespace velkor::testing
