/*
 * Builds tracks into an engine with physics and checks the result from outside, with rays and a
 * moving ship. One group of tests loads small scenes and looks at the placed objects, the edges of
 * the road and its gap, and the handling of a bad track file. The other builds the full test track
 * and uses a CentreLine made from the same data as the reference for where road, gap and volumes
 * should be. Both rely on the road's layer and on a ride height of 9 units above the surface.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <map>

#include "core/definitions.h"
#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "maps/road/track_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/data_error.h"
#include "platform/scene/objects.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Physics;

// The bit for layer 8, the layer the builder gives the road, so rays with this mask pass through
// volumes on other layers.
constexpr int kRoadMask = 1 << 8;

// Counts the volumes its object enters, by name.
class EnterCounter : public platform::Component {
 public:
  // Indexing adds a zero for a name not seen yet, so a volume that was never entered reads as 0.
  std::map<std::string, int> enters;
  void OnTriggerEnter(platform::Collider& other) override { ++enters[other.gameObject().name()]; }
};

// Flies 9 units above the centre line at a constant speed.
class RoadFollower : public platform::Component {
 public:
  // Not owned: it has to be set before the first fixed step and must outlive the follower.
  const CentreLine* line = nullptr;
  float speed = 0.0f;
  float distance = 0.0f;
  void FixedUpdate() override {
    // Advances before placing the object, so the first step already moves it: at speed 100 and a
    // step of 0.02 s, by 2 units.
    distance += speed * platform::Time::DeltaTime();
    const RoadFrame frame = line->At(distance);
    transform().SetPosition(frame.At(0.0f, 9.0f));
    transform().SetRotation(frame.Rotation());
  }
};

class TrackRoadTest : public TrackTest {
 protected:
  GameObject& LoadStraight() {
    engine_.world().scenes().LoadSceneNow("Straight");
    return *platform::FindWithTag(Tags::Track);
  }
};

TEST_F(TrackRoadTest, BuilderPlacesRoadVolumesAndMarkers) {
  GameObject& track = LoadStraight();
  const Track& owner = *track.GetComponent<Track>();
  ASSERT_TRUE(owner.GetTrackCopterIdlePosition());
  ASSERT_TRUE(owner.GetTrackStartingPosition());
  // The surface is at height 50 and the markers stand 9 above it, hence 59. The starting
  // position's x of 2 is its offset from the centre line.
  EXPECT_NEAR(glm::distance(owner.GetTrackCopterIdlePosition()->transform().position(),
                            platform::Vector3(0, 59, 10)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(owner.GetTrackStartingPosition()->transform().position(),
                            platform::Vector3(2, 59, 30)), 0.0f, 1e-3f);
  EXPECT_EQ(owner.shipStartingForwardForce, 150.0f);
  EXPECT_EQ(owner.shipStartingNormalYawForce, 40.0f);
  EXPECT_EQ(owner.shipStartingSlideYawForce, 70.0f);

  GameObject* road = track.FindChild("Road");
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->layer(), 8);
  GameObject* finish = track.FindChild("Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->layer(), static_cast<int>(LayerDefine::Target));
  EXPECT_TRUE(finish->GetComponent<platform::BoxCollider>()->isTrigger);
  for (const char* name : {"Checkpoint 1", "Checkpoint 2"}) {
    SCOPED_TRACE(name);
    GameObject* checkpoint = track.FindChild(name);
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_TRUE(checkpoint->CompareTag(Tags::TrackCheckpoint));
    // Spans the 20-unit road with room on both sides.
    EXPECT_GT(checkpoint->GetComponent<platform::BoxCollider>()->size.x, 20.0f);
  }
  GameObject* booster = track.FindChild("Booster 1");
  ASSERT_NE(booster, nullptr);
  EXPECT_NEAR(booster->transform().position().x, -5.0f, 1e-3f);
}

TEST_F(TrackRoadTest, GroundRayHitsTheRoadAndMissesTheGap) {
  LoadStraight();
  struct Case {
    float z;
    float x;
    bool hit;
  };
  // The road is 20 wide, so its edges are at 10 on either side: 9.9 hits and 10.1 misses. The gap
  // runs from 400 to 450, and the cases sit one unit to each side of both lips.
  const Case cases[] = {{5, 0, true},    {399, 9.9f, true}, {401, 0, false},
                        {449, 0, false}, {451, -9.9f, true}, {999, 0, true},
                        {500, 10.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.z);
    // Starts 9 above the surface and reaches 10, so it ends just 1 unit below the road and cannot
    // find something far beneath it.
    const auto hit = Physics::Raycast({c.x, 59, c.z}, {0, -1, 0}, 10.0f, kRoadMask);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (hit) {
      EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    }
  }
}

TEST_F(TrackRoadTest, BadTrackFileStopsTheSceneWithOneError) {
  auto& scenes = engine_.world().scenes();
  try {
    scenes.LoadSceneNow("BadTrack");
    FAIL() << "no error";
  } catch (const platform::DataError& error) {
    // Only the end is compared, because the path in front depends on where the test data lies.
    EXPECT_THAT(error.what(), ::testing::EndsWith("NegativeWidth.json: /points/1/width: expected a width above 0"));
  }
  // Requested while running, the load is refused before the loaded scene goes.
  scenes.LoadSceneNow("Straight");
  // Starts after the good scene has loaded, so the single entry expected below belongs to the
  // refused load.
  platform::LogCapture log;
  // Only a request: the outcome is looked at after the next step, where the error is logged
  // instead of thrown and the straight scene is still active.
  scenes.LoadScene("BadTrack");
  engine_.Step(1.0f / 60.0f);
  EXPECT_EQ(scenes.ActiveSceneName(), "Straight");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_THAT(log.Entries()[0].text, ::testing::EndsWith("/points/1/width: expected a width above 0"));
}

// The real test track: banked bends, climbs, drops and a gap.
class TestTrackRoadTest : public TrackTest {
 protected:
  TestTrackRoadTest()
      : TrackTest(VELKOR_CONTENT_DIR),
        data_(LoadTrackData(std::filesystem::path(VELKOR_CONTENT_DIR) / "tracks" / "Test.json")),
        line_(data_.points) {
    // The builder wakes on activation, once its track is named.
    GameObject& track = GameObject::Create("Track");
    track.SetActive(false);
    track.AddComponent<TrackBuilder>().track = "Test";
    track.SetActive(true);
  }

  // Must stay declared before the line, since members are initialised in this order and the line
  // is built from these points.
  TrackData data_;
  CentreLine line_;
};

TEST_F(TestTrackRoadTest, NoSeamAlongTheWholeRoad) {
  const TrackGap& gap = data_.gaps.at(0);
  int misses = 0;
  for (float d = 0.0f; d <= line_.length(); d += 0.25f) {
    const RoadFrame frame = line_.At(d);
    // Shrinks the gap by half a unit at each end, and the next line skips half a unit to both
    // sides of each lip. For a gap from 400 to 450, no hit is expected between 400.5 and 449.5,
    // and distances from 399.5 to 400.5 and from 449.5 to 450.5 are not judged.
    const bool inGap = d > gap.distance + 0.5f && d < gap.distance + gap.length - 0.5f;
    if (d > gap.distance - 0.5f && d < gap.distance + gap.length + 0.5f && !inGap) continue;
    // Near both edges and in the middle: on a road 20 wide, 9 units to each side.
    for (float offset : {-0.45f * frame.width, 0.0f, 0.45f * frame.width}) {
      // Cast against the frame's own up and not straight down, so the distance stays 9 on banks
      // and slopes too.
      const auto hit = Physics::Raycast(frame.At(offset, 9.0f), -frame.up, 10.0f, kRoadMask);
      // Equal values are the wrong answer both ways: a hit inside the gap, or no hit where there
      // should be road.
      if (hit.has_value() == inGap) ++misses;
      if (hit && !inGap) {
        ASSERT_NEAR(hit->distance, 9.0f, 0.05f) << "at " << d;
      }
    }
  }
  EXPECT_EQ(misses, 0);
}

TEST_F(TestTrackRoadTest, ShipAlongTheRoadEntersEachVolumeOnce) {
  // At 0.02 s a step the ship moves 2 units, then 10. The second is more than its own length of 6,
  // so it tests that fast ships do not skip a volume.
  for (float speed : {100.0f, 500.0f}) {
    SCOPED_TRACE(speed);
    GameObject& ship = GameObject::Create("Ship");
    ship.SetLayer(9);
    // Placed on the line before the body and collider are added, so they do not first appear at
    // the origin.
    ship.transform().SetPosition(line_.At(0.0f).At(0.0f, 9.0f));
    ship.AddComponent<platform::Rigidbody>();
    auto& box = ship.AddComponent<platform::BoxCollider>();
    box.size = {4, 2, 6};
    box.isTrigger = true;
    // Comes after the size and the trigger flag are set, so that the shape takes both.
    box.RefreshShape();
    auto& follower = ship.AddComponent<RoadFollower>();
    follower.line = &line_;
    follower.speed = speed;
    auto& counter = ship.AddComponent<EnterCounter>();
    // Distance per step is speed times 0.02, so 1,000 units at speed 100 would take 500 steps. The
    // 2 extra make up for the rounding down and carry the ship past the end.
    const int steps = static_cast<int>(line_.length() / (speed * 0.02f)) + 2;
    for (int i = 0; i < steps; ++i) engine_.Step(0.02f);
    EXPECT_EQ(counter.enters["Checkpoint 1"], 1);
    EXPECT_EQ(counter.enters["Checkpoint 2"], 1);
    EXPECT_EQ(counter.enters["Finish"], 1);
    EXPECT_EQ(counter.enters["Booster 1"], 0);  // off to the side, the ship stays central
    // Removed at once, so the next speed starts with one ship and fresh counts.
    platform::DestroyImmediate(ship);
  }
}

}  // namespace
}  // namespace velkor::testing
