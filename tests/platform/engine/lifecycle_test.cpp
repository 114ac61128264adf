/*
 * Steps whole engine frames through the fixture and compares the hooks that probes wrote into a
 * shared journal with the exact order expected. A test builds objects, changes their state, runs
 * frames of a chosen length and takes the journal, which empties it for the next check. Frame
 * length matters: 0.02 s brings one fixed step, 0 brings none, which keeps FixedUpdate out of the
 * expected lists. Two small components destroy or switch off objects from inside a hook.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/objects.h"
#include "platform/scene/world.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, CreationFirstFrameAndDestructionRunInOrder) {
  GameObject& object = GameObject::Create("Ship");
  object.AddComponent<Probe>().label = "p";
  // Awake and OnEnable run inside AddComponent, before the label is set.
  EXPECT_EQ(TakeJournal(), (Journal{"probe:Awake", "probe:OnEnable"}));

  Frames(1, 0.02f);
  EXPECT_EQ(TakeJournal(), (Journal{"p:Start", "p:FixedUpdate", "p:Update", "p:LateUpdate"}));

  // A destroyed object still gets the Update and LateUpdate of the current frame; OnDisable and
  // OnDestroy follow once those are done.
  platform::Destroy(object);
  EXPECT_TRUE(object.IsAlive());  // deferred to the end of the frame
  Frames(1, 0.0f);
  EXPECT_EQ(TakeJournal(), (Journal{"p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

// Awake waits until the parents are active too, not just the object's own flag. It runs once: the
// second activation brings OnEnable alone, and Start, still owed, comes in the first frame the
// object is active for.
TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject& parent = GameObject::Create("Parent");
  parent.SetActive(false);
  GameObject& child = GameObject::Create("Child", &parent);
  child.AddComponent<Probe>().label = "c";
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(TakeJournal(), (Journal{"c:Awake", "c:OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(TakeJournal(), (Journal{"c:OnDisable"}));
  Frames(1, 0.02f);
  EXPECT_TRUE(TakeJournal().empty());  // no Start and no hooks while inactive
  parent.SetActive(true);
  Frames(1, 0.0f);
  EXPECT_EQ(TakeJournal(), (Journal{"c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ActivityInHierarchyFollowsEveryAncestor) {
  GameObject& root = GameObject::Create("Root");
  GameObject& middle = GameObject::Create("Middle", &root);
  GameObject& leaf = GameObject::Create("Leaf", &middle);
  struct Case {
    bool root, middle, leaf, leafActive;
  };
  // An object is active when its own flag and those of its ancestors are all set, so leafActive is
  // the AND of the three. The same objects serve all cases, so each later case also tests the
  // switch from the one before it.
  for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false},
                        Case{true, false, true, false}, Case{true, true, false, false},
                        Case{false, false, true, false}}) {
    root.SetActive(c.root);
    middle.SetActive(c.middle);
    leaf.SetActive(c.leaf);
    EXPECT_EQ(leaf.activeInHierarchy(), c.leafActive) << c.root << c.middle << c.leaf;
  }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoHooksUntilEnabled) {
  Probe& probe = GameObject::Create().AddComponent<Probe>();
  probe.SetEnabled(false);
  Frames(2);
  // Two full frames pass without Start or Update; Start is put off until the component is enabled,
  // not lost.
  EXPECT_EQ(TakeJournal(), (Journal{"probe:Awake", "probe:OnEnable", "probe:OnDisable"}));
  probe.SetEnabled(true);
  Frames(1, 0.0f);
  EXPECT_EQ(TakeJournal(),
            (Journal{"probe:OnEnable", "probe:Start", "probe:Update", "probe:LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceTheTargetIsDestroyed) {
  GameObject& object = GameObject::Create();
  Probe& probe = object.AddComponent<Probe>();
  platform::Ref<GameObject> objectRef = &object;
  platform::Ref<Probe> probeRef = &probe;
  platform::Ref<platform::Component> baseRef = probeRef;
  EXPECT_EQ(objectRef.Get(), &object);
  EXPECT_EQ(baseRef.Get(), &probe);

  platform::DestroyImmediate(object);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(baseRef);
  // A new object taking the freed slot is not mistaken for the old one.
  GameObject& next = GameObject::Create();
  EXPECT_FALSE(objectRef);
  EXPECT_TRUE(platform::Ref<GameObject>(&next));
}

// Destroys its own object inside a hook, as a rejected duplicate does.
class SelfDestroyer : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::SelfDestroyer";
  void Awake() override { platform::DestroyImmediate(gameObject()); }
};

TEST_F(LifecycleTest, ComponentMayDestroyItsOwnObjectWhileWaking) {
  GameObject& object = GameObject::Create();
  object.AddComponent<Probe>().label = "first";
  TakeJournal();
  object.AddComponent<SelfDestroyer>();
  EXPECT_FALSE(object.IsAlive());
  // The probe beside it goes through OnDisable and OnDestroy although it never had a Start; the
  // frames after that show that no Start stays queued for it.
  EXPECT_EQ(TakeJournal(), (Journal{"first:OnDisable", "first:OnDestroy"}));
  Frames(2);
  EXPECT_TRUE(TakeJournal().empty());
}

// Switches another probe off from its own Update.
class Switcher : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::Switcher";
  platform::Ref<GameObject> victim;
  void Update() override {
    if (victim) victim->SetActive(false);
  }
};

TEST_F(LifecycleTest, ObjectSwitchedOffDuringUpdateIsNotUpdatedAfterwards) {
  GameObject& switcher = GameObject::Create("Switcher");
  GameObject& victim = GameObject::Create("Victim");
  victim.AddComponent<Probe>().label = "v";
  Frames(1, 0.0f);
  TakeJournal();
  switcher.AddComponent<Switcher>().victim = &victim;
  // The switcher starts and updates in its first frame, after the victim's Update.
  Frames(1, 0.0f);
  // No LateUpdate for v: its Update had run, but the switch-off came before the LateUpdate pass.
  // Setting it inactive again in the next frame adds no second OnDisable.
  EXPECT_EQ(TakeJournal(), (Journal{"v:Update", "v:OnDisable"}));
  Frames(1, 0.0f);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreListed) {
  for (int i = 0; i < 100; ++i) GameObject::Create().AddComponent<Idle>();
  GameObject::Create().AddComponent<Probe>();
  Frames();
  auto& lifecycle = world().lifecycle();
  EXPECT_EQ(lifecycle.HookCount(platform::FrameHook::Update), 1u);
  EXPECT_EQ(lifecycle.HookCount(platform::FrameHook::FixedUpdate), 1u);
  EXPECT_EQ(lifecycle.HookCount(platform::FrameHook::LateUpdate), 1u);
}

// The physics clock moves by whole steps of 0.02 s; game time by whole frames.
TEST_F(LifecycleTest, ThePhysicsClockCountsTheFixedStepsRun) {
  using platform::Time;
  const struct {
    float frame;
    double gameTime;
    double fixedTime;
  } frames[] = {{0.03f, 0.03, 0.02}, {0.03f, 0.06, 0.06}, {0.01f, 0.07, 0.06}, {0.05f, 0.12, 0.12}};
  // Traced: 0.03 runs one step and leaves 0.01; another 0.03 makes 0.04, two steps; 0.01 is too
  // short for a step; 0.05 with that 0.01 gives three steps, so both clocks meet at 0.12.
  for (const auto& frame : frames) {
    Frames(1, frame.frame);
    EXPECT_NEAR(Time::GameTime(), frame.gameTime, 1e-6);
    EXPECT_NEAR(Time::FixedTime(), frame.fixedTime, 1e-6);
  }
}

}  // namespace
}  // namespace velkor::testing
