#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace velkor::testing {
namespace {

using platform::GameObject;

class GameFixtureTest : public GameFixture {};

// Names pick widgets (objects that take pointer input) by name, path or label.
TEST_F(GameFixtureTest, WidgetsArePickedByNamePathOrLabel) {
  Start("UIGallery");
  struct Case {
    const char* name;
    const char* path;  // nullptr: no widget, or several
  };
  const Case cases[] = {
      {"Locked", "Canvas/Menu/Locked"},
      {"Level 3", "Canvas/Menu/Locked"},  // its label
      {"Play", "Canvas/Menu/Play"},       // not the Play icon, which takes no pointer
      {"Confirm/Close", "Canvas/Confirm/Close"},
      {"X", "Canvas/Confirm/Close"},
      {"Ok", nullptr},          // the notice's and the item popup's
      {"Background", nullptr},  // a picture, not a widget
      {"Missing", nullptr},
  };
  for (const Case& c : cases) {
    if (c.path == nullptr) {
      EXPECT_THROW(Widget(c.name), std::runtime_error) << c.name;
    } else {
      EXPECT_EQ(&Widget(c.name), &Object(c.path)) << c.name;
    }
  }
  EXPECT_THROW(Object("Canvas/Nowhere"), std::runtime_error);
}

// A click goes through the pointer path: a dialog lying over a button takes it.
TEST_F(GameFixtureTest, AClickLandsOnWhatLiesOnTop) {
  Start("UIGallery");
  int clicks = 0;
  GameObject& settings = Object("Canvas/Menu/Settings");
  settings.GetComponent<platform::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  for (const char* dialog : {"Confirm", "Notice", "ItemUnlocked"}) Object(std::string("Canvas/") + dialog).SetActive(false);
  Click("Settings");
  EXPECT_EQ(clicks, 1);

  GameObject& notice = Object("Canvas/Notice");
  notice.SetActive(true);
  notice.GetComponent<platform::RectTransform>()->SetWorldPosition(
      settings.GetComponent<platform::RectTransform>()->Rect().center());
  Click("Settings");
  EXPECT_EQ(clicks, 1);
}

// Seconds are the player's clock in whole frames: paused, game time stands still.
TEST_F(GameFixtureTest, StepSecondsRunsWholeFramesOfThePlayersClock) {
  Start();
  struct Case {
    float seconds;
    float timeScale;
    int frames;
    double gameSeconds;
  };
  for (const Case& c : {Case{1.0f, 1.0f, 60, 1.0}, Case{0.25f, 1.0f, 15, 0.25}, Case{0.01f, 1.0f, 1, 1.0 / 60.0},
                        Case{2.0f, 0.0f, 120, 0.0}}) {
    platform::Time::SetTimeScale(c.timeScale);
    const std::int64_t frame = platform::Time::FrameCount();
    const double gameTime = platform::Time::GameTime();
    StepSeconds(c.seconds);
    EXPECT_EQ(platform::Time::FrameCount() - frame, c.frames) << c.seconds;
    EXPECT_NEAR(platform::Time::GameTime() - gameTime, c.gameSeconds, 1e-4) << c.seconds;
  }
}

// Each test has a data folder of its own; starting again keeps it, as a player's
// second run of the game does.
TEST_F(GameFixtureTest, StartingAgainKeepsTheTestsOwnDataFolder) {
  EXPECT_TRUE(std::filesystem::is_empty(dataDir()));
  Start();
  EXPECT_EQ(SaveData::NumCoins(), 0);
  SaveData::NumCoins(40);
  Start();
  EXPECT_EQ(SaveData::NumCoins(), 40);
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "prefs.sqlite3"));
}

}  // namespace
}  // namespace velkor::testing
