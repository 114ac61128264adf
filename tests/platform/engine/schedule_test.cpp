#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/scene/objects.h"
#include "platform/schedule/real_time_clock.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Time;

class ScheduleTest : public EngineTest {};

TEST_F(ScheduleTest, DelayedCallsRunOnGameTimeAndStopWithTimeScaleZero) {
  Idle& owner = GameObject::Create().AddComponent<Idle>();
  std::vector<std::string> calls;
  owner.Invoke("Boost", 0.5f, [&] { calls.push_back("Boost"); });
  owner.InvokeRepeating("Tick", 0.25f, 0.25f, [&] { calls.push_back("Tick"); });

  Frames(12, 0.02f);  // 0.24 s
  EXPECT_TRUE(calls.empty());
  Time::SetTimeScale(0.0f);
  Frames(100, 0.02f);  // two seconds of real time, none of game time
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(owner.IsInvoking("Boost"));
  Time::SetTimeScale(1.0f);
  Frames(14, 0.02f);  // game time 0.52 s
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick", "Boost", "Tick"}));
  EXPECT_FALSE(owner.IsInvoking("Boost"));
  EXPECT_TRUE(owner.IsInvoking("Tick"));
}

TEST_F(ScheduleTest, CancelByNameCancelsEveryPendingCallOfThatName) {
  Idle& owner = GameObject::Create().AddComponent<Idle>();
  int boosts = 0;
  int others = 0;
  owner.Invoke("Boost", 0.1f, [&] { ++boosts; });
  owner.Invoke("Boost", 0.2f, [&] { ++boosts; });
  owner.Invoke("Other", 0.1f, [&] { ++others; });
  owner.CancelInvoke("Boost");
  EXPECT_FALSE(owner.IsInvoking("Boost"));
  Frames(30);
  EXPECT_EQ(boosts, 0);
  EXPECT_EQ(others, 1);
}

TEST_F(ScheduleTest, CallsGoOnWhileInactiveAndEndWithTheObject) {
  GameObject& kept = GameObject::Create();
  GameObject& destroyed = GameObject::Create();
  int keptCalls = 0;
  int destroyedCalls = 0;
  kept.AddComponent<Idle>().Invoke("Later", 0.1f, [&] { ++keptCalls; });
  destroyed.AddComponent<Idle>().Invoke("Later", 0.1f, [&] { ++destroyedCalls; });
  kept.SetActive(false);
  platform::Destroy(destroyed);
  Frames(10);
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(destroyedCalls, 0);
}

TEST_F(ScheduleTest, RealTimeTimersAndTweensRunWhilePaused) {
  GameObject& owner = GameObject::Create();
  auto& clock = world().realTime();
  std::vector<float> fill;
  bool delayed = false;
  bool tweenDone = false;
  Time::SetTimeScale(0.0f);
  clock.After(owner, 1.0f, [&] { delayed = true; });
  clock.Tween(owner, 1.0f, 0.0f, 0.5f, platform::Ease::Linear, [&](float v) { fill.push_back(v); },
              [&] { tweenDone = true; });
  Frames(5, 0.1f);
  ASSERT_EQ(fill.size(), 5u);
  EXPECT_NEAR(fill[0], 0.8f, 1e-5f);
  EXPECT_NEAR(fill[4], 0.0f, 1e-5f);
  EXPECT_TRUE(tweenDone);
  EXPECT_FALSE(delayed);
  Frames(5, 0.1f);
  EXPECT_TRUE(delayed);
  EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
  Time::SetTimeScale(1.0f);
}

TEST_F(ScheduleTest, RealTimeEntriesEndSilentlyWithTheirOwner) {
  GameObject& owner = GameObject::Create();
  bool fired = false;
  const platform::RealTimeId id = world().realTime().After(owner, 0.1f, [&] { fired = true; });
  platform::DestroyImmediate(owner);
  Frames(10);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(world().realTime().IsRunning(id));
}

TEST_F(ScheduleTest, EasingsStartAtZeroAndEndAtOne) {
  using platform::Ease;
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                    Ease::OutCubic, Ease::InOutSine}) {
    EXPECT_NEAR(platform::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(platform::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(platform::Evaluate(ease, 2.0f), 1.0f, 1e-6f);
  }
  EXPECT_NEAR(platform::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

TEST_F(ScheduleTest, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    int frames;
    float frameSeconds;
    int steps;
  };
  for (const Case& c : {Case{1.0f, 60, 1.0f / 60.0f, 50}, Case{0.5f, 60, 1.0f / 60.0f, 25},
                        Case{0.0f, 60, 1.0f / 60.0f, 0}, Case{1.0f, 1, 1.0f, 8}}) {
    GameObject& object = GameObject::Create();
    Probe& probe = object.AddComponent<Probe>();
    Frames(1, 0.0f);
    TakeJournal();
    Time::SetTimeScale(c.scale);
    Frames(c.frames, c.frameSeconds);
    const auto journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), probe.label + ":FixedUpdate"), c.steps)
        << "scale " << c.scale;
    Time::SetTimeScale(1.0f);
    platform::DestroyImmediate(object);
  }
}

}  // namespace
}  // namespace velkor::testing
