#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/road/road_survey.h"
#include "maps/road/track_builder.h"
#include "maps/road/track_data.h"
#include "maps/track.h"
#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "support/controller_fixture.h"

namespace velkor::testing {
namespace {

// Level1's road, flown by carrying the held ship along its centre line at the track's
// starting speed (switched off, so it meets nothing) while the hints watch it.
class HintsTest : public ControllerTest {
 protected:
  struct Shown {
    std::string text;
    std::string button;
    double seconds = 0.0;  // how long the card stayed
  };

  // From the ship's release on.
  std::vector<Shown> FlyTheRoad() {
    const TrackBuilder& road = *run().currentTrackControl->GetComponent<TrackBuilder>();
    const TrackData& data = *road.data();
    ship().gameObject().SetActive(false);
    const float speed = run().currentTrackControl->shipStartingForwardForce;
    ship().currentForwardForce = speed;
    std::vector<Shown> shown;
    double since = 0.0;
    bool showing = false;
    for (float at = data.startingPosition.distance; at < data.finish.distance;
         at += speed * platform::Time::FixedDeltaTime()) {
      ship().transform().SetPosition(road.survey().At(at).position);
      StepFrames(1);
      const bool now = hints().hintCard->activeSelf();
      if (now && (!showing || shown.back().text != hints().hintText->text)) {
        shown.push_back({hints().hintText->text, hints().hintButtonText->text, 0.0});
        since = platform::Time::GameTime();
      }
      if (!now && showing) shown.back().seconds = platform::Time::GameTime() - since;
      showing = now;
    }
    return shown;
  }
};

// Each hint shows once, before its place, for 3 s, and never again in this data
// folder: not in the next run, not after the game starts again.
TEST_F(HintsTest, EachHintShowsOnceBeforeItsPlace) {
  StartRun(1);
  ReleaseAndHoldShip();
  const std::vector<Shown> first = FlyTheRoad();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].text, "Hold TURN or DRIFT for the tight bend ahead");
  EXPECT_EQ(first[0].button, "TURN");
  EXPECT_EQ(first[1].text, "Press ROLL over the gap ahead");
  EXPECT_EQ(first[1].button, "ROLL");
  EXPECT_NEAR(first[1].seconds, 3.0, 0.05);
  EXPECT_TRUE(SaveData::HintShown(SaveData::hintTightBend));
  EXPECT_TRUE(SaveData::HintShown(SaveData::hintGap));

  Call("OnClick_Restart");
  ReleaseAndHoldShip();
  EXPECT_TRUE(FlyTheRoad().empty());
  StartRun(1);
  ReleaseAndHoldShip();
  EXPECT_TRUE(FlyTheRoad().empty());
}

// A control used before its place needs no hint; the tilt scheme, which has no TURN,
// is told DRIFT.
TEST_F(HintsTest, AControlAlreadyUsedIsNotTaughtAndTiltIsToldDrift) {
  Start();
  SaveData::UpdateTypeControl(static_cast<int>(ControlType::ByAcceloromet));
  SaveData::Save();
  StartRun(1);
  ASSERT_EQ(controls().controlType, ControlType::ByAcceloromet);
  ReleaseAndHoldShip();
  controls().rollInput = true;  // as the reading leaves it in a frame that asks for a roll
  const std::vector<Shown> shown = FlyTheRoad();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Hold DRIFT for the tight bend ahead");
  EXPECT_EQ(shown[0].button, "DRIFT");
  EXPECT_TRUE(SaveData::HintShown(SaveData::hintGap));
}

}  // namespace
}  // namespace velkor::testing
