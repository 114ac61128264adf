#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <string_view>

#include "audio/music_manager.h"
#include "maps/road/road_survey.h"
#include "maps/road/track_builder.h"
#include "maps/road/track_data.h"
#include "maps/track.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scoring/scoring_fixture.h"
#include "scoring/ui_effects.h"

namespace velkor::testing {
namespace {

using HudTest = ScoringTest;

constexpr float kAwardStep = 30.0f;

// The cover fades out within 0.2 s of the end of loading, the loading text with it,
// and is then switched off.
TEST_F(HudTest, TheLoadingCoverFadesOutOnceLoadingHasFinished) {
  GameStart asLoaded;
  asLoaded.frames = 0;
  Start(asLoaded);
  const platform::Image& cover = *hud().startingBlackImage;
  EXPECT_TRUE(hud().showLoadingImage);
  EXPECT_FLOAT_EQ(cover.opacity(), 1.0f);
  StepFrames(2);
  EXPECT_FALSE(hud().showLoadingImage);
  StepPhysics(5);
  EXPECT_NEAR(cover.opacity(), 0.5f, 0.11f);
  EXPECT_NEAR(hud().loadingText->opacity(), cover.opacity(), 0.11f);
  StepPhysics(6);
  EXPECT_FLOAT_EQ(cover.opacity(), 0.0f);
  EXPECT_FLOAT_EQ(hud().loadingText->opacity(), 0.0f);
  EXPECT_FALSE(cover.gameObject().activeSelf());
}

// While loading, the text's opacity follows a pulse from clear to opaque and back
// every 2 s.
TEST_F(HudTest, TheLoadingTextPulsesWhileLoading) {
  Start();
  hud().showLoadingImage = true;
  StepSeconds(0.5f);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int frame = 0; frame < 240; ++frame) {
    StepFrames(1);
    lowest = std::min(lowest, hud().loadingText->opacity());
    highest = std::max(highest, hud().loadingText->opacity());
  }
  EXPECT_LT(lowest, 0.3f);
  EXPECT_GT(highest, 0.7f);
}

// Every label of the HUD has a dark outline and a dark drop shadow, so it reads on a
// bright sky of its own colour (the orange "+SPEED" on the Cloud sunset) as on a dark
// one; the orange coin icon sits on a dark rim and the speed readout on a plate.
TEST_F(HudTest, EveryHudLabelHasAnOutlineAndAShadowAndTheIconsStandOnDarkGround) {
  Start();
  const char* const labels[] = {"Score", "Multiplier", "Award/Label", "Clock", "Coins/Count", "SpeedUp",
                                "DeathText", "Speed/Number"};
  for (const char* path : labels) {
    SCOPED_TRACE(path);
    const auto* text = Object(std::string("GameController/Canvas/Hud/") +
                              (std::string_view(path).starts_with("Score") || std::string_view(path) == "Multiplier"
                                   ? std::string("ScorePlate/") + path
                                   : std::string(path)))
                           .GetComponent<platform::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->outlineWidth, 2.0f);
    EXPECT_LT(text->outlineColor.r + text->outlineColor.g + text->outlineColor.b, 0.5f);
    EXPECT_GE(text->shadowColor.a, 0.5f);
    EXPECT_LT(text->shadowColor.r + text->shadowColor.g + text->shadowColor.b, 0.5f);
    EXPECT_LT(text->shadowOffset.y, 0.0f);
  }
  const auto darkUnder = [this](const char* path) {
    const auto* image = Object(std::string("GameController/Canvas/Hud/") + path).GetComponent<platform::Image>();
    return image != nullptr && image->color.r + image->color.g + image->color.b < 1.0f && image->color.a >= 0.5f;
  };
  EXPECT_TRUE(darkUnder("Coins/Icon"));
  EXPECT_EQ(Object("GameController/Canvas/Hud/Coins/Icon/Coin").GetComponent<platform::Image>()->sprite, "Coin");
  EXPECT_TRUE(darkUnder("Speed/Plate"));
}

// The panels drawn over the HUD are opaque, so the death text growing behind them
// never shows through: the game-over and level-complete panels and the rate prompt.
TEST_F(HudTest, ThePanelsOverTheHudAreOpaque) {
  Start();
  for (const char* path : {"GameOver/Panel", "Complete/Panel", "RatePrompt"}) {
    SCOPED_TRACE(path);
    const auto* image = Object(std::string("GameController/Canvas/") + path).GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  }
}

// Outside a run the death text and the speed label stay hidden.
TEST_F(HudTest, OutsideARunTheDeathTextAndSpeedLabelAreHidden) {
  Start();
  PickLevel(0);
  ASSERT_EQ(run().state, State::MainMenu);
  hud().deathText->gameObject().SetActive(true);
  score().speedIncreaseText->gameObject().SetActive(true);
  StepPhysics(1);
  EXPECT_FALSE(hud().deathText->gameObject().activeSelf());
  EXPECT_FALSE(score().speedIncreaseText->gameObject().activeSelf());
}

// With the construction values the death text grows 0.8 points a second up to 100.
// Shown in play without a death it is reset to 25 and hidden; back in the menu it is
// only hidden, so the next death grows it from where it stood.
TEST_F(HudTest, TheDeathTextGrowsAfterADeathAndIsResetOnlyInPlay) {
  StartRun(0);
  ReleaseAndHoldShip();
  hud().deathTextSmoothing = 0.8f;
  hud().deathTextMinSize = 25.0f;
  hud().deathTextMaxSize = 100.0f;
  platform::Text& text = *hud().deathText;
  text.fontSize = 25.0f;
  Die();
  StepPhysics(250);
  EXPECT_TRUE(text.gameObject().activeSelf());
  EXPECT_NEAR(text.fontSize, 29.0f, 0.01f);

  text.fontSize = 99.99f;
  StepPhysics(5);
  EXPECT_FLOAT_EQ(text.fontSize, 100.0f);

  // Shown in play without a death.
  hud().playDeathText = false;
  StepPhysics(1);
  EXPECT_FALSE(text.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(text.fontSize, 25.0f);

  text.fontSize = 40.0f;
  text.gameObject().SetActive(true);
  run().state = State::MainMenu;  // as entering the main menu leaves it
  StepPhysics(1);
  EXPECT_FALSE(text.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(text.fontSize, 40.0f);

  Call("OnClickPlayLevel");
  ReleaseAndHoldShip();
  EXPECT_FALSE(text.gameObject().activeSelf());
  Die();
  StepPhysics(50);
  EXPECT_NEAR(text.fontSize, 40.8f, 0.01f);
}

// The meter's width goes towards the forward force over shipMaxSpeed and the number
// shows the force truncated.
TEST_F(HudTest, TheSpeedMeterAndNumberFollowTheForwardForce) {
  struct Case {
    float force;
    float scale;
    const char* number;
  };
  const Case cases[] = {{250.0f, 0.5f, "250"}, {250.9f, 0.5018f, "250"}, {500.0f, 1.0f, "500"}, {0.0f, 0.0f, "0"}};
  StartRun(0);
  ReleaseAndHoldShip();
  ASSERT_FLOAT_EQ(events().ShipMaxSpeed(), 500.0f);
  platform::Image& meter = *hud().speedMeter;
  const float fullWidth = meter.rectTransform()->sizeDelta.x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.force);
    ship().currentForwardForce = c.force;
    StepPhysics(150);
    const platform::Vector3 scale = meter.transform().localScale();
    EXPECT_NEAR(scale.x, c.scale, 1e-3f);
    EXPECT_NEAR(scale.y, 1.0f, 1e-3f);
    EXPECT_NEAR(scale.z, 1.0f, 1e-3f);
    EXPECT_NEAR(meter.rectTransform()->Rect().size.x, fullWidth * c.scale, 0.5f);
    EXPECT_EQ(TextOf(hud().speedText), c.number);
  }
}

// Boosting raises the music's pitch by 0.7 a second to 1.2, and afterwards it falls
// by 1 a second to 1 and is then left alone; a death while boosting does not keep
// the death pitch while the boost pitch is applied.
TEST_F(HudTest, BoostingBendsTheMusicPitchUpAndBack) {
  StartRun(0);
  ReleaseAndHoldShip();
  const platform::AudioSource& gameMusic = *music().gameMusic;
  ship().isBoosting = true;
  StepPhysics(10);
  EXPECT_NEAR(hud().boostPitch, 1.14f, 1e-4f);
  EXPECT_FLOAT_EQ(gameMusic.pitch(), hud().boostPitch);
  StepPhysics(10);
  EXPECT_FLOAT_EQ(hud().boostPitch, 1.2f);

  Die();
  EXPECT_FLOAT_EQ(gameMusic.pitch(), 0.4f);
  StepPhysics(1);
  EXPECT_FLOAT_EQ(gameMusic.pitch(), 1.2f);
  ship().isBoosting = false;
  StepPhysics(10);
  EXPECT_NEAR(hud().boostPitch, 1.0f, 1e-4f);
  StepPhysics(1);
  EXPECT_FLOAT_EQ(hud().boostPitch, 1.0f);
  music().ChangeMusicPitch(0.4f);
  StepPhysics(5);
  EXPECT_FLOAT_EQ(gameMusic.pitch(), 0.4f);
}

// An award starts the label at its start point and flies it 30 units a physics step
// towards the score; a new award restarts it, and within 1 unit it is hidden.
TEST_F(HudTest, TheAwardLabelFliesToTheScoreAndHidesThere) {
  StartRun(0);
  ReleaseAndHoldShip();
  const UI_Effects& effects = *&uiEffects();
  platform::RectTransform& label = *effects.newScoreUI;
  const platform::Vector2 start = label.gameObject().parent()->GetComponent<platform::RectTransform>()->WorldPosition();
  const platform::Vector2 target = effects.scoreUI->WorldPosition();
  const float distance = glm::distance(start, target);
  ASSERT_GT(distance, 5 * kAwardStep);
  const auto travelled = [&] { return glm::distance(start, label.WorldPosition()); };

  score().Score(1);
  StepPhysics(1);
  EXPECT_TRUE(label.gameObject().activeSelf());
  EXPECT_NEAR(travelled(), kAwardStep, 0.01f);
  EXPECT_NEAR(glm::distance(label.WorldPosition(), target), distance - kAwardStep, 0.01f);
  StepPhysics(3);
  EXPECT_NEAR(travelled(), 4 * kAwardStep, 0.01f);

  score().Score(1);
  StepPhysics(2);
  EXPECT_NEAR(travelled(), 2 * kAwardStep, 0.01f);

  StepPhysics(static_cast<int>(distance / kAwardStep) - 2);
  EXPECT_TRUE(label.gameObject().activeSelf());
  StepPhysics(1);
  EXPECT_LT(glm::distance(label.WorldPosition(), target), 1.0f);
  StepPhysics(1);
  EXPECT_FALSE(label.gameObject().activeSelf());
}

// The award label's fade takes it to clear at 2 a second and stops there; the reset
// makes it opaque.
TEST_F(HudTest, TheAwardLabelFadesOutAndIsMadeOpaqueAgain) {
  StartRun(0);
  Call("ChangeNewScoreAlphaToZero");
  StepPhysics(10);
  EXPECT_NEAR(score().newScoreText->opacity(), 0.6f, 1e-4f);
  StepPhysics(16);
  EXPECT_FLOAT_EQ(score().newScoreText->opacity(), 0.0f);
  EXPECT_FALSE(hud().fadeNewScoreAlpha);
  Call("ResetNewScoreColorAlphaToOne");
  StepPhysics(2);
  EXPECT_FLOAT_EQ(score().newScoreText->opacity(), 1.0f);
}

}  // namespace
// The progress bar fills with the ship's way along the road, from the starting marker
// (empty) to the finish (full), in the level's accent colour, and starts empty again
// with the next run.
TEST_F(HudTest, TheProgressBarFillsFromTheStartToTheFinish) {
  StartRun(1);
  ReleaseAndHoldShip();
  const TrackBuilder& road = *run().currentTrackControl->GetComponent<TrackBuilder>();
  const TrackData& data = *road.data();
  const platform::Image& bar = *hud().progressBar;
  StepPhysics(1);
  EXPECT_NEAR(bar.fillAmount(), 0.0f, 0.01f);
  EXPECT_EQ(bar.color, platform::Color(road.accentColor.x, road.accentColor.y, road.accentColor.z, 1.0f));

  // The ship is carried along the centre line, switched off so that it meets nothing.
  ship().gameObject().SetActive(false);
  const float start = data.startingPosition.distance;
  const float length = data.finish.distance - start;
  float carried = 0.0f;
  for (const float share : {0.5f, 1.0f}) {
    SCOPED_TRACE(share);
    for (; carried < share * length; carried = std::min(carried + 20.0f, share * length)) {
      ship().transform().SetPosition(road.survey().At(start + carried).position);
      StepPhysics(1);
    }
    ship().transform().SetPosition(road.survey().At(start + carried).position);
    StepPhysics(1);
    EXPECT_NEAR(bar.fillAmount(), share, 0.01f);
  }

  ship().gameObject().SetActive(true);
  Die();
  StepSeconds(0.5f);
  ratePrompt().gameObject().SetActive(false);
  Call("OnClick_Restart");
  EXPECT_EQ(bar.fillAmount(), 0.0f);
}

}  // namespace velkor::testing
