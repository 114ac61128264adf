// The ship's own sounds: engine hum, drift hiss, barrel-roll whoosh, touch-down thump.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/core/random.h"
#include "ship/ship_fixture.h"
#include "ship/ship_sound.h"

namespace velkor::testing {
namespace {

// The template's ship flying over a flat road, its sources playing silently.
class ShipSoundTest : public ShipTest {
 protected:
  ShipSoundTest() {
    engine_.AddSystem(std::make_unique<platform::AudioSystem>(
        platform::ClipLibrary::Load(VELKOR_CONTENT_DIR "/audio"), platform::AudioSystem::Output::Silent));
    AddFlatRoad(0.0f);
    ship_ = &FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
    sound_ = ship_->GetComponent<ShipSound>();
  }

  platform::AudioSource& Hum() { return *sound_->engineHumAudio; }
  platform::AudioSource& Hiss() { return *sound_->driftAudio; }

  Vehicle* ship_ = nullptr;
  ShipSound* sound_ = nullptr;
};

TEST_F(ShipSoundTest, TheTemplateWiresEverySourceAndTheLoopsPlayFromTheStart) {
  ASSERT_NE(sound_, nullptr);
  EXPECT_EQ(sound_->playerMovement.Get(), ship_);
  EXPECT_EQ(ship_->shipSound.Get(), sound_);
  EXPECT_EQ(sound_->barrelRollSFX, (std::vector<std::string>{"barrel_roll_1", "barrel_roll_2", "barrel_roll_3"}));
  ASSERT_TRUE(sound_->barrelRollAudio && sound_->touchDownAudio && sound_->driftAudio && sound_->engineHumAudio);
  EXPECT_TRUE(Hum().isPlaying() && Hum().loop());
  EXPECT_TRUE(Hiss().isPlaying() && Hiss().loop());
  EXPECT_FLOAT_EQ(Hiss().volume(), 0.0f);
  EXPECT_FALSE(sound_->barrelRollAudio->isPlaying());
}

// Volume and pitch follow the speed percentage truncated to a whole number, with the
// defaults 0.6 and 0.8 at full speed.
TEST_F(ShipSoundTest, TheHumFollowsTheTruncatedSpeedPercentage) {
  struct Case {
    float speed, volume, pitch;
  };
  ship_->maxSpeed = 500.0f;
  for (const Case c : {Case{500.0f, 0.6f, 0.8f}, Case{250.0f, 0.3f, 0.4f}, Case{251.0f, 0.3f, 0.4f},
                       Case{499.5f, 0.594f, 0.792f}, Case{700.0f, 0.6f, 0.8f}, Case{0.0f, 0.0f, 0.0f}}) {
    ship_->currentForwardForce = c.speed;
    sound_->EngineHumSFX();
    EXPECT_FLOAT_EQ(Hum().volume(), c.volume) << c.speed;
    EXPECT_FLOAT_EQ(Hum().pitch(), c.pitch) << c.speed;
  }
}

// Every physics step sets the hum while the ship may move; a ship held back keeps it.
TEST_F(ShipSoundTest, ThePhysicsStepHumsUnlessMovementIsDisabled) {
  ship_->maxSpeed = 200.0f;
  Steps();
  EXPECT_FLOAT_EQ(Hum().volume(), 0.3f);
  EXPECT_FLOAT_EQ(Hum().pitch(), 0.4f);
  ship_->movementDisabled = true;
  ship_->currentForwardForce = 200.0f;
  Steps();
  EXPECT_FLOAT_EQ(Hum().volume(), 0.3f);
}

// Drift held: the hiss swells to exactly 0.5 at 0.9 per second (28 steps, 0.56 s);
// released, it fades to exactly 0 at 1 per second (25 steps, 0.5 s).
TEST_F(ShipSoundTest, TheDriftHissSwellsInOverAboutAHalfSecondAndFadesOutOverHalfASecond) {
  const auto stepsUntil = [&](float volume) {
    int steps = 0;
    while (Hiss().volume() != volume && steps < 100) {
      Steps();
      ++steps;
    }
    return steps;
  };
  ship_->driftInput = true;
  Steps();
  EXPECT_FLOAT_EQ(Hiss().volume(), 0.018f);
  EXPECT_EQ(1 + stepsUntil(0.5f), 28);
  Steps(5);
  EXPECT_EQ(Hiss().volume(), 0.5f);
  ship_->driftInput = false;
  EXPECT_EQ(stepsUntil(0.0f), 25);
}

// A ship held back (death, countdown) fades its hiss out instead of hissing on.
TEST_F(ShipSoundTest, AHeldShipsHissFadesOut) {
  Hiss().SetVolume(0.5f);
  ship_->movementDisabled = true;
  Steps(25);
  EXPECT_EQ(Hiss().volume(), 0.0f);
}

// The roll clip is drawn from the game's seeded random, each of the three in turn
// as the sequence falls, and played from the start.
TEST_F(ShipSoundTest, ARollPlaysAClipDrawnFromTheSeededRandom) {
  constexpr int kRolls = 30;
  platform::Random::InitState(17);
  std::vector<std::string> expected;
  for (int i = 0; i < kRolls; ++i) {
    expected.push_back(sound_->barrelRollSFX[static_cast<std::size_t>(platform::Random::Range(0, 3))]);
  }
  platform::Random::InitState(17);
  std::vector<std::string> played;
  for (int i = 0; i < kRolls; ++i) {
    sound_->barrelRollAudio->Stop();
    sound_->PlayBarrelRollSFX();
    ASSERT_TRUE(sound_->barrelRollAudio->isPlaying());
    played.push_back(sound_->barrelRollAudio->clip());
  }
  EXPECT_EQ(played, expected);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 3u);
}

TEST_F(ShipSoundTest, TheTouchDownPlaysItsThump) {
  sound_->PlayTouchDownSFX();
  EXPECT_TRUE(sound_->touchDownAudio->isPlaying());
  EXPECT_EQ(sound_->touchDownAudio->clip(), "touch_down");
}

}  // namespace
}  // namespace velkor::testing
