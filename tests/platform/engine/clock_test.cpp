#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/time.h"
#include "platform/engine/engine.h"

namespace velkor::testing {
namespace {

using platform::ClockState;
using platform::Time;

// Frame lengths of a window: uneven, some holding two fixed steps, one paused.
constexpr float kFrames[] = {0.016f, 0.031f, 0.009f, 0.042f, 0.017f, 0.0f, 0.023f, 0.016f, 0.05f, 0.011f};

struct Reading {
  double fixedTime;
  double gameTime;
  std::int64_t frameCount;
  bool operator==(const Reading&) const = default;
};

std::vector<Reading> FramesFrom(platform::Engine& engine, int from) {
  std::vector<Reading> readings;
  for (int frame = from; frame < static_cast<int>(std::size(kFrames)); ++frame) {
    engine.Step(kFrames[frame]);
    readings.push_back({Time::FixedTime(), Time::GameTime(), Time::FrameCount()});
  }
  return readings;
}

std::unique_ptr<platform::Engine> NewEngine() {
  return std::make_unique<platform::Engine>(platform::WorldSettings{.contentDir = VELKOR_TEST_DATA_DIR "/content"});
}

// A clock taken between two frames and restored in a fresh world (after frames of its
// own) steps on exactly as the original: the same fixed steps in the same frames, the
// same game and physics times to the last bit.
TEST(ClockTest, ARestoredClockStepsOnAsTheOriginal) {
  std::vector<Reading> original;
  ClockState taken;
  {
    auto engine = NewEngine();
    for (int frame = 0; frame < 4; ++frame) engine->Step(kFrames[frame]);
    taken = Time::State();
    original = FramesFrom(*engine, 4);
  }
  auto engine = NewEngine();
  for (int frame = 0; frame < 7; ++frame) engine->Step(0.02f);
  Time::Restore(taken);
  EXPECT_EQ(Time::State(), taken);
  EXPECT_EQ(FramesFrom(*engine, 4), original);
}

// The state at the frame's start is the clock as it stood before the frame began;
// the frame's time scale is the one it began with, whatever the frame sets later.
TEST(ClockTest, TheFrameStartIsTheClockBeforeTheFrame) {
  auto engine = NewEngine();
  engine->Step(0.016f);
  const ClockState between = Time::State();
  Time::SetTimeScale(0.5f);
  engine->Step(0.04f);
  EXPECT_EQ(Time::StateAtFrameStart().gameTime, between.gameTime);
  EXPECT_EQ(Time::StateAtFrameStart().frameCount, between.frameCount);
  EXPECT_EQ(Time::DeltaTime(), 0.02f);
  Time::SetTimeScale(0.0f);
  EXPECT_EQ(Time::FrameTimeScale(), 0.5f);
  EXPECT_EQ(Time::State().timeScale, 0.0f);
}

}  // namespace
}  // namespace velkor::testing
