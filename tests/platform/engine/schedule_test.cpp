/*
 * Checks work that runs later, on two clocks: methods called by name after a delay in game time,
 * and timers and tweens that count real time and so go on while the time scale is 0. A test
 * component notes its calls with their frame numbers; a test arranges calls, runs frames of a set
 * length and compares the notes with the frames expected. Numbers count from CountFramesFromNow,
 * which must come after any warm-up frames and before the first expected call. The journal and the
 * time scale are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/core/time.h"
#include "platform/scene/objects.h"
#include "platform/scene/scene_manager.h"
#include "platform/schedule/real_time_clock.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Time;

// Writes each run of its methods into a shared journal as "Name@frame", frames counted
// from `firstFrame`. Tests give it work to do in its hooks and methods.
class Timed : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::Timed";
  static inline std::vector<std::string> journal;
  static inline std::int64_t firstFrame = 0;

  using Work = std::function<void(Timed&)>;
  Work onAwake, onStart, onUpdate, onFixedUpdate;  // each runs once
  Work inBoost, inTick;                             // run on every call

  template <class M>
  void Methods(M& m) {
    // A name has to be listed here to be called by Invoke. SetSpeed is listed although it takes an
    // argument, so that calling it by name brings its own error and not that of an unknown name.
    m("Boost", &Timed::Boost);
    m("Tick", &Timed::Tick);
    m("Other", &Timed::Other);
    m("SetSpeed", &Timed::SetSpeed);
  }

  void Awake() override { RunOnce(onAwake); }
  void Start() override { RunOnce(onStart); }
  void Update() override { RunOnce(onUpdate); }
  void FixedUpdate() override { RunOnce(onFixedUpdate); }

  void Boost() {
    // Noted before the work runs, so a call stands in the journal ahead of whatever its work
    // causes, and work that looks at the journal size counts the current call.
    Note("Boost");
    if (inBoost) inBoost(*this);
  }
  void Tick() {
    Note("Tick");
    if (inTick) inTick(*this);
  }
  void Other() { Note("Other"); }
  void SetSpeed(float) {}

  static std::string At(const char* name, std::int64_t frame) {
    return std::string(name) + "@" + std::to_string(frame);
  }

 private:
  void RunOnce(Work& work) {
    // The slot is emptied before the work is called, so the next frame finds nothing to run and
    // the work may fill the slot again without losing it afterwards.
    if (work) std::exchange(work, nullptr)(*this);
  }
  void Note(const char* name) { journal.push_back(At(name, Time::FrameCount() - firstFrame)); }
};

// A panel base and a panel that adds its own methods to the base's.
class PanelBase : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::PanelBase";
  std::vector<std::string> calls;
  template <class M>
  void Methods(M& m) {
    // A pointer to a virtual member still dispatches on the object, so the entry listed here runs
    // ShopPanel::Close when the object is a ShopPanel.
    m("Close", &PanelBase::Close);
    m("Show", &PanelBase::Show);
  }
  virtual void Close() { calls.push_back("PanelBase.Close"); }
  void Show() { calls.push_back("PanelBase.Show"); }
};

class ShopPanel : public PanelBase {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::ShopPanel";
  template <class M>
  void Methods(M& m) {
    // This Methods hides the base's template, so without the call Close and Show would be missing
    // from the table of ShopPanel.
    PanelBase::Methods(m);
    m("Buy", &ShopPanel::Buy);
  }
  void Close() override { calls.push_back("ShopPanel.Close"); }
  void Buy() { calls.push_back("ShopPanel.Buy"); }
};

// A panel that declares nothing of its own.
class PlainPanel : public PanelBase {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::PlainPanel";
};

class ScheduleTest : public EngineTest {
 protected:
  ScheduleTest() {
    registry().Register<Timed>();
    Timed::journal.clear();
  }
  // A test may end with the time scale at 0, or stop early at an ASSERT; the reset keeps the next
  // test from starting paused.
  ~ScheduleTest() override { Time::SetTimeScale(1.0f); }

  // Counts journal frames from the next frame on (the next frame is 1).
  static void CountFramesFromNow() { Timed::firstFrame = Time::FrameCount(); }
  static std::vector<std::string> TakeCalls() { return std::exchange(Timed::journal, {}); }
};

std::string Message(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(ScheduleTest, ZeroDelayRunsInTheNextFrameWhateverScheduledIt) {
  std::int64_t scheduledAt = -1;
  // Remembers the frame in which the call was really scheduled, because the cases reach this point
  // in different frames; the call is expected one frame after it.
  const auto schedule = [&scheduledAt](Timed& timed) {
    timed.Invoke("Boost", 0.0f);
    scheduledAt = Time::FrameCount();
  };
  struct Case {
    const char* from;
    std::function<void(Timed&)> arrange;
  };
  const std::vector<Case> cases = {
      {"between frames", [&](Timed& timed) { schedule(timed); }},
      {"Update", [&](Timed& timed) { timed.onUpdate = schedule; }},
      {"FixedUpdate", [&](Timed& timed) { timed.onFixedUpdate = schedule; }},
      {"Start", [&](Timed& timed) { timed.gameObject().AddComponent<Timed>().onStart = schedule; }},
      {"Awake on an activation in Update",
       [&](Timed& timed) {
         GameObject& later = GameObject::Create("Later");
         later.SetActive(false);
         later.AddComponent<Timed>().onAwake = schedule;
         timed.onUpdate = [&later](Timed&) { later.SetActive(true); };
       }},
      {"a delayed call",
       [&](Timed& timed) {
         timed.Invoke("Tick", 0.0f);
         timed.inTick = [&](Timed& self) {
           self.inTick = nullptr;
           schedule(self);
         };
       }},
      {"a scene-loaded handler",
       [&](Timed& timed) {
         // Second replaces the loaded scene, so the object has to be carried over or the pending
         // call would end with it.
         platform::SceneManager::Get().DontDestroyOnLoad(timed.gameObject());
         platform::SceneManager::Get().AddSceneLoadedListener(
             timed, [&schedule, &timed](const std::string&) { schedule(timed); });
         timed.onUpdate = [](Timed&) { platform::SceneManager::Get().LoadScene("Second"); };
       }},
  };
  for (const Case& c : cases) {
    GameObject& object = GameObject::Create("Timed");
    Timed& timed = object.AddComponent<Timed>();
    // This frame uses up the component's own Start, which is why the Start case adds a second
    // component. The hooks arranged afterwards fire in the frames counted below.
    Frames(1);
    CountFramesFromNow();
    scheduledAt = -1;
    c.arrange(timed);
    Frames(4);
    ASSERT_GE(scheduledAt, 0) << c.from;
    std::vector<std::string> boosts;
    for (const std::string& call : TakeCalls()) {
      if (call.starts_with("Boost")) boosts.push_back(call);
    }
    EXPECT_EQ(boosts, (std::vector<std::string>{
                          Timed::At("Boost", scheduledAt + 1 - Timed::firstFrame)}))
        << "scheduled from " << c.from;
    platform::SceneManager::Get().RemoveSceneLoadedListeners(timed);
    platform::DestroyImmediate(object);
  }
}

TEST_F(ScheduleTest, ACallRunsInTheFirstFrameWhoseGameTimeReachesItsDueTime) {
  struct Case {
    float frameSeconds;
    float delay;
    int frame;  // counted from the first frame after scheduling
  };
  // Delays between frames round up: 0.9 s in frames of 0.25 s is 3.6 frames, so the call runs in
  // the 4th. Exact multiples must not slip a frame through rounding: three times the float 0.1 is,
  // computed exactly, just below the float 0.3, yet frame 3 is expected.
  for (const Case c : {Case{0.25f, 1.0f, 4}, Case{0.25f, 0.9f, 4}, Case{0.25f, 0.25f, 1},
                       Case{0.25f, 0.0f, 1}, Case{0.5f, 0.25f, 1}, Case{0.1f, 0.3f, 3},
                       Case{0.1f, 1.0f, 10}, Case{1.0f / 60.0f, 1.0f, 60},
                       Case{1.0f / 60.0f, 0.5f, 30}}) {
    Timed& timed = GameObject::Create("Timed").AddComponent<Timed>();
    Frames(7, c.frameSeconds);  // the game clock is not at 0
    CountFramesFromNow();
    timed.Invoke("Boost", c.delay);
    Frames(c.frame + 2, c.frameSeconds);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{Timed::At("Boost", c.frame)}))
        << c.delay << " s in frames of " << c.frameSeconds << " s";
    platform::DestroyImmediate(timed.gameObject());
  }
}

TEST_F(ScheduleTest, NothingRunsWhileTheTimeScaleIsZero) {
  Timed& timed = GameObject::Create("Timed").AddComponent<Timed>();
  Frames(1);
  CountFramesFromNow();
  timed.Invoke("Boost", 0.0f);
  Time::SetTimeScale(0.0f);
  // Update still runs at scale 0, so Tick is scheduled in the first paused frame. Both calls wait
  // through ten frames and run in the 11th, the first with game time moving, in the order they
  // were scheduled.
  timed.onUpdate = [](Timed& self) { self.Invoke("Tick", 0.0f); };  // scheduled while paused
  Frames(10);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_TRUE(timed.IsInvoking("Boost"));
  Time::SetTimeScale(1.0f);
  Frames(2);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Boost@11", "Tick@11"}));
}

TEST_F(ScheduleTest, DueCallsRunEarliestFirstAndMayCancelPauseOrRescheduleEachOther) {
  struct Case {
    const char* what;
    std::function<void(Timed&)> arrange;
    int frames;
    float frameSeconds;
    std::vector<std::string> calls;
  };
  // Tick is scheduled first but due last, while Other and Boost share 0.25 s; so the order shows
  // both rules, due time first and then scheduling order, even when one long frame makes all three
  // due.
  const auto inOrder = [](Timed& timed) {
    timed.Invoke("Tick", 0.5f);
    timed.Invoke("Other", 0.25f);
    timed.Invoke("Boost", 0.25f);
  };
  const std::vector<Case> cases = {
      {"earliest first, ties in scheduling order", inOrder, 2, 0.25f,
       {"Other@1", "Boost@1", "Tick@2"}},
      {"earliest first within one long frame", inOrder, 1, 1.0f,
       {"Other@1", "Boost@1", "Tick@1"}},
      {"a due call cancels another due in the same frame",
       [](Timed& timed) {
         // Tick is due in the same frame as Boost but comes behind it, so it can still be
         // cancelled; the calls to run are not fixed once the frame begins.
         timed.inBoost = [](Timed& self) { self.CancelInvoke("Tick"); };
         timed.Invoke("Boost", 0.25f);
         timed.Invoke("Tick", 0.25f);
         timed.Invoke("Other", 0.5f);
       },
       3, 0.25f, {"Boost@1", "Other@2"}},
      {"a due call reschedules itself for 0 s: once a frame",
       [](Timed& timed) {
         // A delay of 0 counts from the next frame, which keeps a call that reschedules itself
         // from running endlessly within one.
         timed.inBoost = [](Timed& self) { self.Invoke("Boost", 0.0f); };
         timed.Invoke("Boost", 0.0f);
       },
       3, 0.25f, {"Boost@1", "Boost@2", "Boost@3"}},
      {"a due call reschedules itself later",
       [](Timed& timed) {
         // Due at 0.25 s, then 0.5 s later each time: 0.75 s and 1.25 s, which are frames 1, 3 and
         // 5.
         timed.inBoost = [](Timed& self) { self.Invoke("Boost", 0.5f); };
         timed.Invoke("Boost", 0.25f);
       },
       6, 0.25f, {"Boost@1", "Boost@3", "Boost@5"}},
      {"a repeating call keeps its rate",
       [](Timed& timed) { timed.InvokeRepeating("Tick", 0.25f, 0.5f); }, 8, 0.25f,
       {"Tick@1", "Tick@3", "Tick@5", "Tick@7"}},
      {"a repeating call cancels itself",
       [](Timed& timed) {
         timed.inTick = [](Timed& self) {
           // The journal is empty when a case starts and Tick is noted first, so size 2 means the
           // second Tick.
           if (Timed::journal.size() == 2) self.CancelInvoke("Tick");
         };
         timed.InvokeRepeating("Tick", 0.0f, 0.25f);
       },
       5, 0.25f, {"Tick@1", "Tick@2"}},
      {"a due call that pauses holds the others until the game resumes",
       [this](Timed& timed) {
         timed.inBoost = [this](Timed& self) {
           Time::SetTimeScale(0.0f);
           // The timer counts from frame 2 and reaches 0.5 s in frame 3, where it resumes the
           // game; Other, due since frame 1, runs in frame 4. Game time could not be used here, as
           // it stands still.
           world().realTime().After(self, 0.5f, [] { Time::SetTimeScale(1.0f); });
         };
         timed.Invoke("Boost", 0.25f);
         timed.Invoke("Other", 0.25f);
       },
       5, 0.25f, {"Boost@1", "Other@4"}},
  };
  for (const Case& c : cases) {
    Timed& timed = GameObject::Create("Timed").AddComponent<Timed>();
    Frames(1, 0.25f);
    CountFramesFromNow();
    c.arrange(timed);
    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(TakeCalls(), c.calls) << c.what;
    Time::SetTimeScale(1.0f);
    platform::DestroyImmediate(timed.gameObject());
  }
}

TEST_F(ScheduleTest, CancelByNameCancelsEveryPendingCallOfThatName) {
  Timed& timed = GameObject::Create().AddComponent<Timed>();
  timed.Invoke("Boost", 0.1f);
  timed.Invoke("Boost", 0.2f);
  timed.InvokeRepeating("Boost", 0.1f, 0.1f);
  timed.Invoke("Other", 0.1f);
  timed.CancelInvoke("Boost");
  EXPECT_FALSE(timed.IsInvoking("Boost"));
  EXPECT_TRUE(timed.IsInvoking("Other"));
  CountFramesFromNow();
  Frames(30);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Other@6"}));
  EXPECT_FALSE(timed.IsInvoking());
}

TEST_F(ScheduleTest, CallsGoOnWhileInactiveAndEndWithTheObject) {
  GameObject& kept = GameObject::Create();
  GameObject& destroyed = GameObject::Create();
  kept.AddComponent<Timed>().Invoke("Boost", 0.1f);
  destroyed.AddComponent<Timed>().Invoke("Tick", 0.1f);
  kept.SetActive(false);
  platform::Destroy(destroyed);
  CountFramesFromNow();
  Frames(10);
  // Tick was due only in frame 6, after the deferred destruction at the end of frame 1 had removed
  // its object.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Boost@6"}));
}

TEST_F(ScheduleTest, ANameTheClassDoesNotDeclareIsAnErrorAtTheCall) {
  Timed& timed = GameObject::Create().AddComponent<Timed>();
  Idle& idle = timed.gameObject().AddComponent<Idle>();
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  const std::string missing = "velkor::testing::Timed declares no method \"Bost\" in its Methods";
  const std::vector<Case> cases = {
      {[&] { timed.Invoke("Bost", 1.0f); }, missing},
      {[&] { timed.InvokeRepeating("Bost", 1.0f, 1.0f); }, missing},
      {[&] { timed.CancelInvoke("Bost"); }, missing},
      {[&] { timed.IsInvoking("Bost"); }, missing},
      {[&] { timed.Invoke("SetSpeed", 1.0f); },
       "velkor::testing::Timed::SetSpeed takes an argument; only methods without one are "
       "called by name"},
      {[&] { idle.Invoke("Boost", 1.0f); },
       "velkor::testing::Idle declares no method \"Boost\" in its Methods"},
  };
  for (const Case& c : cases) EXPECT_EQ(Message(c.call), c.message);
  // A refused call leaves nothing pending. Even CancelInvoke and IsInvoking refuse an unknown
  // name, so a misspelling cannot pass for a call that is not pending.
  EXPECT_FALSE(timed.IsInvoking());
}

TEST_F(ScheduleTest, AClassFindsItsOwnMethodsAndItsBasesWhereverItWasMade) {
  registry().Register<ShopPanel>();
  const platform::ComponentType& shopType = *registry().Find("ShopPanel");
  GameObject& object = GameObject::Create();
  ShopPanel& added = object.AddComponent<ShopPanel>();
  PlainPanel& plain = object.AddComponent<PlainPanel>();
  const auto made = platform::ComponentRegistry::Create(shopType);
  const auto copied = platform::ComponentRegistry::Clone(*made);
  // Added, created from the registry, or cloned, a panel must report the same table. The cast
  // gives the braced list one element type.
  for (const platform::Component* panel : {static_cast<platform::Component*>(&added),
                                            made.get(), copied.get()}) {
    const platform::MethodTable& methods = panel->methodTable();
    EXPECT_EQ(methods.className(), "velkor::testing::ShopPanel");
    for (const char* name : {"Buy", "Close", "Show"}) {
      EXPECT_NE(methods.Find(name), nullptr) << name;
    }
    EXPECT_EQ(methods.Find("Missing"), nullptr);
  }
  EXPECT_EQ(plain.methodTable().className(), "velkor::testing::PlainPanel");
  EXPECT_NE(plain.methodTable().Find("Close"), nullptr);
  EXPECT_EQ(plain.methodTable().Find("Buy"), nullptr);

  added.Invoke("Close", 0.0f);
  added.Invoke("Buy", 0.0f);
  added.Invoke("Show", 0.0f);
  plain.Invoke("Close", 0.0f);
  Frames(1);
  EXPECT_EQ(added.calls,
            (std::vector<std::string>{"ShopPanel.Close", "ShopPanel.Buy", "PanelBase.Show"}));
  EXPECT_EQ(plain.calls, (std::vector<std::string>{"PanelBase.Close"}));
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
  // The tween goes from 1 to 0 in 0.5 s, so one frame of 0.1 s takes off a fifth: 0.8 after the
  // first, 0 after the fifth.
  EXPECT_NEAR(fill[0], 0.8f, 1e-5f);
  EXPECT_NEAR(fill[4], 0.0f, 1e-5f);
  EXPECT_TRUE(tweenDone);
  EXPECT_FALSE(delayed);
  Frames(5, 0.1f);
  EXPECT_TRUE(delayed);
  EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
}

TEST_F(ScheduleTest, RealTimeEntriesCountFromTheFrameAfterTheyStart) {
  Timed& timed = GameObject::Create().AddComponent<Timed>();
  std::vector<std::int64_t> fired;
  std::vector<float> fill;
  Frames(1);
  CountFramesFromNow();
  // Started in the Update of frame 1, the entries have their first 0.25 s in frame 2: the timer of
  // 0 s fires there, that of 0.5 s in frame 3. The tween passes 0.5 and 1 in the same two frames
  // and then stops, so the fourth frame adds nothing.
  timed.onUpdate = [&](Timed& self) {
    world().realTime().After(self, 0.0f, [&] { fired.push_back(Time::FrameCount() - Timed::firstFrame); });
    world().realTime().After(self, 0.5f, [&] { fired.push_back(Time::FrameCount() - Timed::firstFrame); });
    world().realTime().Tween(self, 0.0f, 1.0f, 0.5f, platform::Ease::Linear,
                             [&](float value) { fill.push_back(value); });
  };
  Frames(4, 0.25f);
  EXPECT_EQ(fired, (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(fill, (std::vector<float>{0.5f, 1.0f}));
}

// Sixty frames of 1/60 s make a second, though their float lengths sum to a little
// less: a 1 s timer fires in the 60th frame, as a 1 s delayed call does.
TEST_F(ScheduleTest, RealTimeEntriesFireInTheFrameWhoseWholeFramesReachTheirTime) {
  GameObject& owner = GameObject::Create();
  std::vector<int> fired;
  int frame = 0;
  for (const float seconds : {1.0f, 2.0f, 4.0f}) {
    world().realTime().After(owner, seconds, [&fired, &frame] { fired.push_back(frame); });
  }
  for (frame = 1; frame <= 240; ++frame) Frames(1, 1.0f / 60.0f);
  EXPECT_EQ(fired, (std::vector<int>{60, 120, 240}));
}

TEST_F(ScheduleTest, KillingAnOwnersEntriesLeavesNoStaleSteps) {
  GameObject& countdown = GameObject::Create("Countdown");
  GameObject& other = GameObject::Create("Other");
  auto& clock = world().realTime();
  std::vector<std::string> shown;
  const auto start = [&] {
    // Kill drops the owner's earlier entries, tween included, before the new steps are added;
    // otherwise two countdowns would run side by side.
    clock.Kill(countdown);
    for (int step = 1; step <= 3; ++step) {
      clock.After(countdown, static_cast<float>(step),
                  [&shown, step] { shown.push_back(std::to_string(4 - step)); });
    }
  };
  start();
  float fillValue = -1.0f;
  const platform::RealTimeId tween = clock.Tween(countdown, 0.0f, 1.0f, 10.0f, platform::Ease::Linear,
                                                 [&](float value) { fillValue = value; });
  const platform::RealTimeId kept = clock.After(other, 2.0f, [&] { shown.push_back("other"); });
  Frames(3, 0.5f);  // 1.5 s: "3" shown
  start();          // restarted: the first run's "2" and "1" never come
  EXPECT_FALSE(clock.IsRunning(tween));
  EXPECT_TRUE(clock.IsRunning(kept));
  EXPECT_FLOAT_EQ(fillValue, 0.15f);
  Frames(8, 0.5f);  // 4 s more
  // In seconds from the first start: "3" at 1, restart at 1.5, "other" at 2, then "3", "2" and "1"
  // at 2.5, 3.5 and 4.5. The tween was killed at 1.5 of its 10 s, hence 0.15.
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "other", "3", "2", "1"}));
  EXPECT_FLOAT_EQ(fillValue, 0.15f) << "the killed tween stays where it was";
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
    // Input beyond 1 is held at the end value, so a time that overshoots does not carry the result
    // past 1.
    EXPECT_NEAR(platform::Evaluate(ease, 2.0f), 1.0f, 1e-6f);
  }
  // 1 - (1 - 0.5)^2 = 0.75; easing in would give 0.25, so the two curves cannot be swapped
  // unnoticed.
  EXPECT_NEAR(platform::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

TEST_F(ScheduleTest, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    int frames;
    float frameSeconds;
    int steps;
  };
  // One second of game time holds 50 steps of 0.02 s, and half the scale halves them. A single
  // frame of 1 s runs 8 steps, not 50: the catching up within one frame is limited.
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
