/*
 * Checks where objects end up in the world, which of them the look-ups find and what a scene load
 * does to those already there. Placement tests set local values on a small hierarchy and compare
 * world results within a tolerance. Loading tests step frames through the fixture, because a
 * requested load is carried out at the end of a frame, while LoadSceneNow takes effect within the
 * call. Results are read back from the probe journal, from a listener, or from a component that
 * stores what it saw in Awake.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/objects.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::Euler;
using platform::GameObject;
using platform::Vector3;

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Notes what the look-ups return while it wakes.
class LookupRecorder : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::LookupRecorder";

  std::vector<std::string> woken;
  GameObject* track = nullptr;
  GameObject* player = nullptr;
  GameObject* checkpoint = nullptr;
  Idle* idle = nullptr;
  Probe* ownChild = nullptr;

  void Awake() override {
    // Taken before the look-ups: a copy of the shared journal that is still empty shows that no
    // probe woke ahead of this component.
    woken = Probe::journal;
    track = platform::FindWithTag("Track");
    player = platform::FindWithTag("Player");
    checkpoint = platform::FindWithTag("TrackCheckpoint");
    idle = platform::FindObjectOfType<Idle>();
    ownChild = gameObject().GetComponentInChildren<Probe>();
  }
};

class SceneTest : public EngineTest {
 protected:
  // Registered ahead of the load of the Lookups scene, which has to create a LookupRecorder.
  SceneTest() { registry().Register<LookupRecorder>(); }
};

TEST_F(SceneTest, ChildPlacementComposesWithItsParents) {
  GameObject& parent = GameObject::Create("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("Child", &parent);
  child.transform().SetLocalPosition({0, 0, 1});

  // Yaw 90 turns forward (+z) into +x; scale 2 doubles the offset.
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  // The way back undoes the steps in reverse: minus the parent's position (2, 0, 0), unturned (0,
  // 0, 2), divided by the scale (0, 0, 1).
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  // Placing in the world solves for the local value: the offset (0, 4, 0) is not changed by the
  // yaw and is halved by the scale to (0, 2, 0).
  child.transform().SetPosition({10, 4, 0});
  ExpectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
  GameObject& a = GameObject::Create("A");
  a.transform().SetPosition({5, 0, 0});
  GameObject& b = GameObject::Create("B");
  b.transform().SetPosition({1, 1, 1});

  // With true the local value is recomputed, (1, 1, 1) - (5, 0, 0) = (-4, 1, 1). With false,
  // below, the local value is kept and becomes the world position once there is no parent.
  b.SetParent(&a, true);
  ExpectNear(b.transform().position(), {1, 1, 1});
  ExpectNear(b.transform().localPosition(), {-4, 1, 1});
  b.SetParent(nullptr, false);
  ExpectNear(b.transform().position(), {-4, 1, 1});
  EXPECT_EQ(b.scene(), a.scene());

  a.SetParent(&b);
  b.SetParent(&a);  // would make a cycle: refused
  EXPECT_EQ(b.parent(), nullptr);
}

// The world placement `leaf` would have if nothing were kept: the same chain of
// local values rebuilt from fresh objects.
struct Placement {
  Vector3 position;
  // Forward and up together fix the rotation, which avoids comparing quaternions, where q and -q
  // mean the same turn.
  Vector3 forward;
  Vector3 up;
  Vector3 scale;
};

Placement PlacementOf(const platform::Transform& transform) {
  return {transform.position(), transform.forward(), transform.up(), transform.lossyScale()};
}

Placement FreshPlacement(const GameObject& leaf) {
  std::vector<const GameObject*> chain;
  // Inserting at the front puts the root first, so a parent's copy exists before its child's. The
  // links are read as they are now: for a leaf made a root the chain is the leaf alone. It is
  // never empty, so copy is set by the time it is read.
  for (const GameObject* at = &leaf; at != nullptr; at = at->parent()) chain.insert(chain.begin(), at);
  GameObject* copy = nullptr;
  for (const GameObject* original : chain) {
    copy = &GameObject::Create("Fresh", copy);
    copy->transform().SetLocalPosition(original->transform().localPosition());
    copy->transform().SetLocalRotation(original->transform().localRotation());
    copy->transform().SetLocalScale(original->transform().localScale());
  }
  return PlacementOf(copy->transform());
}

TEST_F(SceneTest, WorldPlacementFollowsEveryChangeAboveIt) {
  struct Case {
    const char* change;
    void (*apply)(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& other);
  };
  const Case cases[] = {
      {"root moved", [](GameObject& root, GameObject&, GameObject&, GameObject&) {
         root.transform().SetLocalPosition({3, -2, 7});
       }},
      {"middle turned", [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
         middle.transform().Rotate({0, 30, 10});
       }},
      {"root scaled", [](GameObject& root, GameObject&, GameObject&, GameObject&) {
         root.transform().SetLocalScale({2, 1, 3});
       }},
      {"leaf placed in world", [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
         leaf.transform().SetPosition({1, 2, 3});
       }},
      {"middle moved under another", [](GameObject&, GameObject& middle, GameObject&, GameObject& other) {
         middle.SetParent(&other, false);
       }},
      {"leaf made a root", [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
         leaf.SetParent(nullptr, false);
       }},
      {"other moved after taking middle", [](GameObject&, GameObject& middle, GameObject&, GameObject& other) {
         // Reading the position between the two steps makes middle work out its placement under
         // the new parent, so the later move of other has to make that value out of date, down to
         // the leaf.
         middle.SetParent(&other);
         (void)middle.transform().position();
         other.transform().Translate({0, 5, 0}, platform::Space::World);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameObject& root = GameObject::Create("Root");
    root.transform().SetLocalEulerAngles({10, 20, 30});
    GameObject& middle = GameObject::Create("Middle", &root);
    middle.transform().SetLocalPosition({0, 1, 4});
    middle.transform().SetLocalScale({1, 2, 1});
    GameObject& leaf = GameObject::Create("Leaf", &middle);
    leaf.transform().SetLocalPosition({2, 0, -1});
    leaf.transform().SetLocalEulerAngles({0, 45, 0});
    GameObject& other = GameObject::Create("Other");
    other.transform().SetLocalPosition({-6, 0, 0});
    other.transform().SetLocalEulerAngles({0, -90, 0});
    // Every placement read (and kept) before the change.
    for (GameObject* object : {&root, &middle, &leaf, &other}) (void)object->transform().lossyScale();

    c.apply(root, middle, leaf, other);

    // Built after the change from the local values alone, so a world value in leaf that outlived
    // the change shows up as a difference.
    const Placement expected = FreshPlacement(leaf);
    const Placement kept = PlacementOf(leaf.transform());
    ExpectNear(kept.position, expected.position);
    ExpectNear(kept.forward, expected.forward);
    ExpectNear(kept.up, expected.up);
    ExpectNear(kept.scale, expected.scale);
  }
}

TEST_F(SceneTest, LookUpsSeeActiveObjectsOnly) {
  GameObject& track = GameObject::Create("Track");
  track.SetTag("Track");
  GameObject& holder = GameObject::Create("Holder");
  GameObject& deep = GameObject::Create("Deep", &holder);
  Probe& probe = deep.AddComponent<Probe>();

  EXPECT_EQ(platform::FindWithTag("Track"), &track);
  EXPECT_EQ(platform::FindObjectOfType<Probe>(), &probe);
  EXPECT_EQ(holder.GetComponentInChildren<Probe>(), &probe);
  EXPECT_EQ(deep.GetComponentInParent<Probe>(), &probe);
  EXPECT_EQ(holder.FindChild("Deep"), &deep);

  // track is inactive itself, deep only through holder; the look-ups have to miss both. Only the
  // call that passes true still reaches the probe.
  track.SetActive(false);
  holder.SetActive(false);
  EXPECT_EQ(platform::FindWithTag("Track"), nullptr);
  EXPECT_EQ(platform::FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(holder.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(holder.GetComponentInChildren<Probe>(true), &probe);
}

// The first root wakes first; its look-ups still see its own child and the later
// roots by their active flags, and not the children of an inactive root.
TEST_F(SceneTest, AwakeDuringALoadSeesTheWholeSceneButNoInactiveObject) {
  world().scenes().LoadSceneNow("Lookups");
  const auto& recorder = *platform::FindObjectOfType<LookupRecorder>();
  GameObject& later = *recorder.gameObject().scene()->rootObjects()[2];
  EXPECT_TRUE(recorder.woken.empty()) << "nothing else has woken yet";
  EXPECT_EQ(recorder.ownChild, recorder.gameObject().FindChild("Own")->GetComponent<Probe>());
  EXPECT_EQ(recorder.track, &later);
  EXPECT_EQ(recorder.player, later.FindChild("LaterChild"));
  EXPECT_EQ(recorder.idle, later.FindChild("LaterChild")->GetComponent<Idle>());
  EXPECT_EQ(recorder.checkpoint, nullptr);
}

TEST_F(SceneTest, LoadReplacesScenesAtEndOfFrameAndKeepsSurvivors) {
  auto& scenes = world().scenes();
  scenes.LoadSceneNow("First");
  GameObject& survivor = GameObject::Create("Survivor");
  survivor.AddComponent<Probe>().label = "s";
  platform::DontDestroyOnLoad(survivor);
  std::vector<std::string> order;
  // Moves the journal into order at the moment of the notification, so order ends with what had
  // happened by then and the journal holds only what comes later. The listener is added after
  // First was loaded and therefore hears of Second alone.
  scenes.AddSceneLoadedListener(survivor, [&order](const std::string& name) {
    order.push_back("loaded " + name);
    order.insert(order.end(), Probe::journal.begin(), Probe::journal.end());
    Probe::journal.clear();
  });
  Frames();
  TakeJournal();

  scenes.LoadScene("Second");
  EXPECT_EQ(scenes.ActiveSceneName(), "First");  // not before the frame ends
  Frames(1, 0.0f);
  EXPECT_EQ(scenes.ActiveSceneName(), "Second");
  EXPECT_TRUE(survivor.IsAlive());
  EXPECT_EQ(platform::FindWithTag("Track"), nullptr);
  // By the notification the old objects are gone and the new ones awake; none of
  // them has updated yet.
  EXPECT_EQ(order, (std::vector<std::string>{"loaded Second", "a:Update", "b:Update", "s:Update",
                                             "a:LateUpdate", "b:LateUpdate", "s:LateUpdate",
                                             "a:OnDisable", "a:OnDestroy", "b:OnDisable",
                                             "b:OnDestroy", "c:Awake", "c:OnEnable"}));
  Frames(1, 0.0f);
  // Start of the new object comes before the Updates, even that of the survivor, which is
  // otherwise updated ahead of c.
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"c:Start", "s:Update", "c:Update", "s:LateUpdate", "c:LateUpdate"}));
}

TEST_F(SceneTest, BadSceneKeepsTheLoadedOneAndLogsOneError) {
  auto& scenes = world().scenes();
  scenes.LoadSceneNow("First");
  // Capture starts after the good load, so the count of one covers the failed load alone. The
  // ASSERT on the size protects the index 0 reads below.
  platform::LogCapture log;
  scenes.LoadScene("Missing");
  Frames();
  EXPECT_EQ(scenes.ActiveSceneName(), "First");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Error);
  EXPECT_NE(log.Entries()[0].text.find("Missing"), std::string::npos);
}

}  // namespace
}  // namespace velkor::testing
