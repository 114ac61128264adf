#include <gtest/gtest.h>

#include <string>

#include "core/definitions.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "platform/scene/objects.h"
#include "platform/ui/image.h"
#include "scoring/scoring_fixture.h"
#include "scoring/ui_effects.h"

namespace velkor::testing {
namespace {

class ScoreTest : public ScoringTest {
 protected:
  float BackgroundOpacity() const { return score().scoreTextBackgroundImg->opacity(); }

  // The level's first checkpoint, brought to the held ship and met in the next
  // physics step.
  void MeetACheckpoint() {
    platform::GameObject* checkpoint = platform::FindWithTag(Tags::TrackCheckpoint);
    ASSERT_NE(checkpoint, nullptr);
    checkpoint->transform().SetPosition(ship().transform().position());
    platform::Physics::SyncTransforms();  // a collider that moves is placed anew
    StepPhysics(1);
  }
};

// Points reported during the countdown or after the death change and show nothing.
TEST_F(ScoreTest, PointsCountOnlyFromTheReleaseUntilTheDeath) {
  StartRun(0);
  const auto nothingShown = [&](int points) {
    EXPECT_EQ(score().currentScore, points);
    EXPECT_EQ(TextOf(score().scoreText), std::to_string(points));
    EXPECT_FLOAT_EQ(BackgroundOpacity(), 0.4f);
    EXPECT_FALSE(hub().IsInvoking("ReturnScoreBackgroundToNormal"));
  };
  score().Score(5);
  nothingShown(0);
  EXPECT_FALSE(uiEffects().showNewScoreUI);

  ReleaseAndHoldShip();
  score().Score(2);
  EXPECT_EQ(score().currentScore, 2);
  EXPECT_EQ(TextOf(score().scoreText), "2");
  EXPECT_EQ(TextOf(score().newScoreText), "+2");
  EXPECT_FLOAT_EQ(BackgroundOpacity(), 1.0f);
  StepSeconds(0.5f);

  Die();
  score().Score(3);
  nothingShown(2);
  EXPECT_EQ(TextOf(score().newScoreText), "+2");
}

// The multiplier applies to every award: x3 makes a roll 3 points and a checkpoint met
// on the road 6.
TEST_F(ScoreTest, AwardsAreMultipliedByTheCurrentMultiplier) {
  struct Case {
    int steps;  // multiplier steps since the start
    const char* label;
    const char* roll;
    const char* checkpoint;
    int total;
  };
  const Case cases[] = {{0, "", "+1", "+2", 3}, {2, "x3", "+3", "+6", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    StartRun(0);
    ReleaseAndHoldShip();
    for (int step = 0; step < c.steps; ++step) Call("MultiplyScore");
    EXPECT_EQ(TextOf(score().scoreMultipleText), c.label);
    EXPECT_EQ(score().scoreMultipleText->gameObject().activeSelf(), c.steps > 0);

    ship().StartRoll();  // a roll's 1 point
    EXPECT_EQ(TextOf(score().newScoreText), c.roll);
    MeetACheckpoint();
    EXPECT_EQ(TextOf(score().newScoreText), c.checkpoint);
    EXPECT_EQ(score().currentScore, c.total);
    EXPECT_EQ(TextOf(score().scoreText), std::to_string(c.total));
  }
}

// A step to a multiplier below 2 (the chain running before any level start, with
// the multiplier at 0) leaves the multiplier and its label as they are.
TEST_F(ScoreTest, AStepToAMultiplierBelowTwoChangesNothing) {
  Start();
  ASSERT_EQ(score().currScoreMultiple, 0);
  const std::string label = TextOf(score().scoreMultipleText);
  Call("MultiplyScore");
  EXPECT_EQ(score().currScoreMultiple, 0);
  EXPECT_FALSE(score().scoreIsMultiplied);
  EXPECT_EQ(TextOf(score().scoreMultipleText), label);
  EXPECT_FALSE(score().scoreMultipleText->gameObject().activeSelf());
}

// x2 at 60 s of game time after the release, x3 at 180 s, x4 at 420 s, x5 at 900 s;
// a pause of 10 s at 400 s postpones the steps still to come by 10 s of real time.
TEST_F(ScoreTest, TheMultiplierStepsOnADoublingScheduleInGameTime) {
  StartRun(0);
  ReleaseAndHoldShip();
  // The ship is gone, so the long wait costs only the controller's steps.
  ship().gameObject().SetActive(false);
  const double released = platform::Time::GameTime();
  const double releasedReal = platform::Time::RealTime();
  EXPECT_EQ(score().currScoreMultiple, 1);
  EXPECT_FALSE(score().scoreIsMultiplied);

  // Each step runs in the first frame at or after its time and schedules the next from
  // there, so a step may come up to a frame per earlier step late.
  struct Case {
    double seconds;  // of game time since the release
    int multiplier;
  };
  const Case cases[] = {{59.9, 1}, {60.0, 2}, {179.9, 2}, {180.05, 3}, {419.9, 3}, {420.05, 4}, {899.9, 4}, {900.05, 5}};
  constexpr double kPauseAt = 400.0;
  constexpr float kPause = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    if (c.seconds > kPauseAt && platform::Time::GameTime() - released < kPauseAt) {
      StepToGameTime(released + kPauseAt);
      Call("Pause");
      StepSeconds(kPause);
      Call("UnPause");
    }
    StepToGameTime(released + c.seconds);
    EXPECT_EQ(score().currScoreMultiple, c.multiplier);
    EXPECT_EQ(TextOf(score().scoreMultipleText), c.multiplier > 1 ? "x" + std::to_string(c.multiplier) : "");
    const double paused = c.seconds > kPauseAt ? kPause : 0.0;
    EXPECT_NEAR(platform::Time::RealTime() - releasedReal, c.seconds + paused, 0.05);
  }
  EXPECT_TRUE(score().scoreIsMultiplied);
  EXPECT_FLOAT_EQ(score().currScoreMultipleRate, 960.0f);
}

// A completed run leaves its chain running; the next start cuts it, so the new run's
// own chain alone steps the multiplier, from 60 s after its release.
TEST_F(ScoreTest, ALevelStartCutsTheChainOfACompletedRun) {
  StartRun(0);
  ReleaseAndHoldShip();
  StepSeconds(30.0f);
  ship().playerWin = true;
  events().OnCompleteLevel();
  StepSeconds(20.0f);
  Call("OnClick_Restart");
  ReleaseAndHoldShip();
  const double released = platform::Time::GameTime();
  StepToGameTime(released + 59.9);
  EXPECT_EQ(score().currScoreMultiple, 1);
  StepToGameTime(released + 60.0);
  EXPECT_EQ(score().currScoreMultiple, 2);
  EXPECT_FLOAT_EQ(score().currScoreMultipleRate, 120.0f);
}

// Each award lights the background up and schedules its own dimming 0.3 s later: the
// first of two awards 0.2 s apart dims it 0.1 s after the second.
TEST_F(ScoreTest, TheBackgroundDims0_3SecondsAfterTheFirstOfTwoAwards) {
  StartRun(0);
  ReleaseAndHoldShip();
  const double first = platform::Time::GameTime();
  score().Score(1);
  StepToGameTime(first + 0.2);
  score().Score(1);
  EXPECT_FLOAT_EQ(BackgroundOpacity(), 1.0f);
  StepToGameTime(first + 0.28);
  EXPECT_FLOAT_EQ(BackgroundOpacity(), 1.0f);
  StepToGameTime(first + 0.3);
  EXPECT_FLOAT_EQ(BackgroundOpacity(), 0.4f);
  EXPECT_FLOAT_EQ(score().scoreTextBackgroundImg->color.r, 0.17f);
}

// A step up writes "+SPEED" and flashes it; a step down 0.5 s later adds a second
// toggling series with the same text, and the first stop, 1 s after the first flash
// began, ends both and hides the label.
TEST_F(ScoreTest, OverlappingSpeedFlashesEndAtTheFirstStop) {
  StartRun(0);
  ReleaseAndHoldShip();
  const platform::GameObject& label = score().speedIncreaseText->gameObject();
  score().speedIncreaseText->text = "SPEED";
  const double first = platform::Time::GameTime();
  score().SpeedIncreased();
  EXPECT_EQ(TextOf(score().speedIncreaseText), "+SPEED");
  StepFrames(1);
  EXPECT_TRUE(label.activeSelf());
  StepToGameTime(first + 0.5);
  score().SpeedDecreased();
  EXPECT_EQ(TextOf(score().speedIncreaseText), "+SPEED");
  bool shownLate = false;
  while (platform::Time::GameTime() < first + 0.95) {
    StepFrames(1);
    shownLate = shownLate || label.activeSelf();
  }
  EXPECT_TRUE(shownLate);
  StepToGameTime(first + 1.0);
  EXPECT_FALSE(label.activeSelf());
  EXPECT_FALSE(hub().IsInvoking("SpeedIncreasedTextFlash"));
  while (platform::Time::GameTime() < first + 1.6) {
    StepFrames(1);
    EXPECT_FALSE(label.activeSelf());
  }
}

// Speed lines show from the release to the death; boosting raises their particle cap
// by 2 each physics step up to 100, and after the boost it falls by 2 a step, the
// system stopping on the step after it reached 0.
TEST_F(ScoreTest, SpeedLinesRampTwoParticlesAStepAndStopAtZero) {
  StartRun(0);
  platform::ParticleSystem& lines = *score().boostSpeedParticles;
  EXPECT_FALSE(lines.gameObject().activeSelf());
  StepSeconds(1.0f);  // released; it flies the first straight
  EXPECT_TRUE(lines.gameObject().activeSelf());
  EXPECT_EQ(lines.maxParticles, 0);

  ship().isBoosting = true;
  StepPhysics(10);
  EXPECT_EQ(lines.maxParticles, 20);
  EXPECT_TRUE(lines.isPlaying());
  StepPhysics(45);
  EXPECT_EQ(lines.maxParticles, 100);

  ship().isBoosting = false;
  StepPhysics(10);
  EXPECT_EQ(lines.maxParticles, 80);
  StepPhysics(40);
  EXPECT_EQ(lines.maxParticles, 0);
  EXPECT_TRUE(lines.isPlaying());
  StepPhysics(1);
  EXPECT_FALSE(lines.isPlaying());

  Die();
  EXPECT_FALSE(lines.gameObject().activeSelf());
}

}  // namespace
}  // namespace velkor::testing
