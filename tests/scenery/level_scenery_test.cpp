/*
 * Loads the real level scenes through the game fixture and measures the scenery they end up with:
 * its kinds, its clearance from the road, its heights, its motion and its repeatability. Each test
 * starts the game first, then calls the loading helper, which steps one frame and remembers the
 * track object; the road measurements read that object, so they describe the level loaded last.
 * Tests about motion or growth start the game with drawn frames, while the others use the plain
 * start. Poses are copied out as values, so they can be compared after time has passed or the
 * scene has been loaded again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/definitions.h"
#include "maps/prefab_cache.h"
#include "maps/road/track_builder.h"
#include "maps/road/track_data.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky_box.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/world.h"
#include "scenery/scenery.h"
#include "ship/flight_math.h"
#include "support/game_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The level scenes' scenery as the game loads them.
class LevelSceneryTest : public GameFixture {
 protected:
  // The game started with its frames drawn from the first, as in a window: only then
  // do the scenery and the cameras move.
  void StartDrawn() {
    Start(GameStart{.frames = 0});
    platform::World::Current().SetFramesDrawn(true);
    StepFrames(1);
  }

  // The level's track object and its scenery, after its first frame.
  std::vector<Scenery*> Load(const char* scene) {
    // Without a tagged track the list comes back empty, so callers check its size or contents
    // before using the road, which dereferences the track unchecked.
    game().LoadScene(scene);
    StepFrames(1);
    track_ = platform::FindWithTag(Tags::Track);
    std::vector<Scenery*> scenery;
    if (track_ != nullptr) track_->GetComponents(scenery);
    return scenery;
  }

  const std::vector<TrackPoint>& Road() const { return track_->GetComponent<TrackBuilder>()->data()->points; }

  struct Nearest {
    float distance = INFINITY;  // across the ground to the road's edge
    float height = 0.0f;        // of the road there
  };
  // The nearest stretch of the level's road to a point.
  Nearest ToTheRoad(Vector3 point) const {
    // Each pair of neighbouring points is one straight stretch seen from above. The point is
    // projected onto it, t is clamped to the stretch's ends, and half the wider end's width is
    // taken off. From (0, 0) to (0, 100) with widths 40 and 60, a point at (50, 25) gives t = 0.25
    // and 50 - 30 = 20. A point on the road gives a negative distance. Neighbouring points must
    // differ on the ground, as the division is by their squared distance.
    const std::vector<TrackPoint>& road = Road();
    const Vector2 at(point.x, point.z);
    Nearest nearest;
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
      const Vector2 a(road[i].position.x, road[i].position.z);
      const Vector2 b(road[i + 1].position.x, road[i + 1].position.z);
      const float t = std::clamp(glm::dot(at - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      const float distance =
          glm::distance(at, a + (b - a) * t) - 0.5f * std::max(road[i].width, road[i + 1].width);
      if (distance < nearest.distance) {
        nearest = {distance, glm::mix(road[i].position.y, road[i + 1].position.y, t)};
      }
    }
    return nearest;
  }

  // Null until a level is loaded, and replaced by each load.
  GameObject* track_ = nullptr;
};

struct Pose {
  Vector3 position;
  platform::Quaternion rotation;
};

// Keeps the group's child order, so entry i of two lists taken from the same field is the same
// piece. The group must exist.
std::vector<Pose> Poses(const Scenery& scenery) {
  std::vector<Pose> poses;
  for (int i = 0; i < scenery.group()->childCount(); ++i) {
    const platform::Transform& place = scenery.group()->GetChild(i).transform();
    poses.push_back({place.position(), place.rotation()});
  }
  return poses;
}

// The kinds are compared in the order the track returns its components, so Level1 must list its
// asteroids before its planets.
TEST_F(LevelSceneryTest, EachLevelShowsItsThemesSceneryWellClearOfTheRoad) {
  struct Case {
    const char* scene;
    std::vector<SceneryKind> kinds;
  };
  const Case cases[] = {{"Level0", {SceneryKind::Islands}},
                        {"Level1", {SceneryKind::Asteroids, SceneryKind::Planets}},
                        {"Level2", {SceneryKind::CloudBanks}}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::vector<Scenery*> scenery = Load(c.scene);
    ASSERT_EQ(scenery.size(), c.kinds.size());
    for (std::size_t k = 0; k < scenery.size(); ++k) {
      const Scenery& field = *scenery[k];
      EXPECT_EQ(field.kind, c.kinds[k]);
      ASSERT_NE(field.group(), nullptr);
      // A field may hold fewer pieces than it asks for, but at least three quarters, rounded down:
      // a count of 50 needs 150 / 4 = 37.
      EXPECT_GE(field.group()->childCount(), field.count * 3 / 4);
      for (int i = 0; i < field.group()->childCount(); ++i) {
        GameObject& piece = field.group()->GetChild(i);
        auto* renderer = piece.GetComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(piece.GetComponent<platform::Collider>(), nullptr) << piece.name() << " is drawn only";
        // The piece as drawn now, and how far it reaches across the ground.
        const Vector3 centre = piece.transform().position();
        float reach = 0.0f;
        float lowest = INFINITY;
        float highest = -INFINITY;
        const platform::Quaternion rotation = piece.transform().rotation();
        const Vector3 scale = piece.transform().lossyScale();
        // Every vertex is scaled, rotated and then moved into the world, so reach is the radius of
        // a circle round the centre that holds the whole piece at its present turn.
        for (const Vector3& vertex : renderer->Mesh()->positions) {
          const Vector3 at = centre + platform::Rotate(rotation, vertex * scale);
          reach = std::max(reach, glm::distance(Vector2(at.x, at.z), Vector2(centre.x, centre.z)));
          lowest = std::min(lowest, at.y);
          highest = std::max(highest, at.y);
        }
        const Nearest road = ToTheRoad(centre);
        // Taking the full reach off the centre's distance assumes the piece's longest side points
        // at the road, so the check is strict: a centre 100 from the edge with a reach of 70
        // leaves 30, which passes.
        EXPECT_GT(road.distance - reach, 20.0f) << piece.name();
        if (field.kind == SceneryKind::Islands || field.kind == SceneryKind::CloudBanks) {
          // The hundredth allows for rounding in pieces that stand right on the surface.
          EXPECT_GE(lowest, field.surfaceHeight - 0.01f) << piece.name();
          EXPECT_LT(highest, road.height - 20.0f) << piece.name();
          // A falling ship dies at the death height, where the camera stops following
          // it: the scenery lies well below, so the fall is seen from above.
          EXPECT_LT(highest, flight::kDeathHeight - 30.0f) << piece.name();
        }
      }
    }
  }
}

// The sea of Level0 and the cloud layer of Level2 lie 230 below the death height, in
// the run's sky (the controller's sky of each level) as in the level scene's own, and
// the islands and cloud banks stand on them.
TEST_F(LevelSceneryTest, TheSeaAndTheCloudLayerLieWellBelowTheDeathHeight) {
  Start();
  // Taken once, before the loop, and read after each load, so the controller has to outlive the
  // level scenes.
  const PrefabCache& prefabs = *Object("GameController/PrefabCache").GetComponent<PrefabCache>();
  for (const int level : {0, 2}) {
    SCOPED_TRACE(level);
    const std::vector<Scenery*> scenery = Load(level == 0 ? "Level0" : "Level2");
    ASSERT_EQ(scenery.size(), 1u);
    const float surface = prefabs.matSkyBox.at(static_cast<std::size_t>(level)).surfaceHeight;
    // Written as a number, not derived from the death height: -20 less 230 is -250, so a change to
    // either height has to be made here too.
    EXPECT_FLOAT_EQ(surface, -250.0f);
    EXPECT_FLOAT_EQ(scenery[0]->surfaceHeight, surface);
    EXPECT_FLOAT_EQ(Object("Camera").GetComponent<platform::SkyBox>()->material.surfaceHeight, surface);
  }
}

TEST_F(LevelSceneryTest, AsteroidsAndPlanetsTurnAndCloudBanksDriftOnTheGameClock) {
  StartDrawn();
  for (const char* scene : {"Level1", "Level2"}) {
    SCOPED_TRACE(scene);
    const std::vector<Scenery*> scenery = Load(scene);
    ASSERT_FALSE(scenery.empty());
    std::vector<std::vector<Pose>> before;
    // Copied before the clock runs, since the pieces themselves change during the second that
    // follows.
    for (const Scenery* field : scenery) before.push_back(Poses(*field));
    StepSeconds(1.0f);
    for (std::size_t k = 0; k < scenery.size(); ++k) {
      const std::vector<Pose> after = Poses(*scenery[k]);
      ASSERT_EQ(after.size(), before[k].size());
      for (std::size_t i = 0; i < after.size(); ++i) {
        if (scenery[k]->kind == SceneryKind::CloudBanks) {
          const float moved = glm::distance(after[i].position, before[k][i].position);
          EXPECT_GT(moved, 0.05f);
          EXPECT_LT(moved, 5.0f);  // slowly
        } else {
          const float turned = platform::Angle(after[i].rotation, before[k][i].rotation);
          EXPECT_GT(turned, 1.0f);
          EXPECT_LT(turned, 25.0f);
          // Compared exactly: these pieces turn on the spot and must not shift at all.
          EXPECT_EQ(after[i].position, before[k][i].position);
        }
      }
    }
  }
}

TEST_F(LevelSceneryTest, PlanetsGrowInNearTheFarClipInsteadOfPoppingIntoView) {
  StartDrawn();
  const std::vector<Scenery*> scenery = Load("Level1");
  // Planets are the last of Level1's two fields.
  const Scenery* planets = scenery.back();
  ASSERT_EQ(planets->kind, SceneryKind::Planets);
  const platform::Camera& camera = *platform::Camera::Main();
  int beyond = 0;
  int within = 0;
  for (int i = 0; i < planets->group()->childCount(); ++i) {
    const platform::Transform& planet = planets->group()->GetChild(i).transform();
    const float distance = glm::distance(planet.position(), camera.transform().position());
    const float scale = planet.localScale().x;
    // With a far clip of 1000, a planet at 1000 or more has scale 0, one at 900 or nearer has at
    // least the smallest full size, and one at 950 is still growing, so it is only held between 0
    // and the largest size.
    if (distance >= camera.farClip) {
      ++beyond;
      EXPECT_EQ(scale, 0.0f);
    } else if (distance <= 0.9f * camera.farClip) {
      ++within;
      EXPECT_GE(scale, planets->size.x);
    } else {
      EXPECT_GT(scale, 0.0f);
      EXPECT_LT(scale, planets->size.y);
    }
  }
  // Without a planet in each of these two bands the loop could pass having checked nothing there;
  // the growing band may be empty.
  EXPECT_GT(beyond, 0);
  EXPECT_GT(within, 0);
}

TEST_F(LevelSceneryTest, ALevelLooksTheSameEveryTime) {
  Start();
  const Scenery* first = Load("Level0").front();
  // Poses and mesh are taken before the second load, and the first field is not touched after it.
  const std::vector<Pose> poses = Poses(*first);
  const auto mesh = first->group()->GetChild(0).GetComponent<platform::MeshRenderer>()->Mesh();
  const Scenery* again = Load("Level0").front();
  const std::vector<Pose> posesAgain = Poses(*again);
  ASSERT_EQ(posesAgain.size(), poses.size());
  // Exact equality, so placement and the first piece's mesh must come out identical on each load;
  // rotations are not compared.
  for (std::size_t i = 0; i < poses.size(); ++i) EXPECT_EQ(posesAgain[i].position, poses[i].position);
  EXPECT_EQ(again->group()->GetChild(0).GetComponent<platform::MeshRenderer>()->Mesh()->positions, mesh->positions);
}

}  // namespace
}  // namespace velkor::testing
