#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace velkor::testing {
namespace {

using platform::Physics;
using platform::Vector3;

constexpr int kRoad = 8;
constexpr int kCoin = 18;
constexpr float kTan30 = 0.57735027f;

// A 40 × 40 road square around the origin, tilted by the object's rotation.
platform::MeshCollider& Road(platform::GameObject& object) {
  auto& road = object.AddComponent<platform::MeshCollider>();
  road.SetMesh(Quad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}));
  return road;
}

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, DownOntoFlatSlopedAndBankedRoad) {
  struct Case {
    const char* name;
    Vector3 euler;     // of the road
    Vector3 origin;    // of a ray straight down, at most 10 units long
    float distance;    // by hand: the height of the origin above the plane under it
    Vector3 normal;
  };
  const Case cases[] = {
      {"flat", {0, 0, 0}, {3, 9, -4}, 9.0f, {0, 1, 0}},
      // Pitched 10° nose down about x: at z = 5 the surface is 5·tan 10° lower.
      {"sloped", {10, 0, 0}, {0, 9, 5}, 9.0f + 5.0f * std::tan(glm::radians(10.0f)),
       {0, std::cos(glm::radians(10.0f)), std::sin(glm::radians(10.0f))}},
      // Banked 30° about z: at x = 2 the surface is 2·tan 30° higher.
      {"banked", {0, 0, 30}, {2, 9, 0}, 9.0f - 2.0f * kTan30, {-0.5f, 0.8660254f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::GameObject& object = Object(c.name, {0, 0, 0}, kRoad);
    object.transform().SetEulerAngles(c.euler);
    platform::MeshCollider& road = Road(object);
    const auto hit = Physics::Raycast(c.origin, {0, -1, 0}, 10.0f, 1 << kRoad);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, c.origin.y - c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
    EXPECT_EQ(hit->collider, &road);
    platform::DestroyImmediate(object);
  }
}

TEST_F(RaycastTest, RoadBeyondMaxDistanceOrBehindIsMissed) {
  Road(Object("Road", {0, 0, 0}, kRoad));
  EXPECT_FALSE(Physics::Raycast({0, 10.5f, 0}, {0, -1, 0}, 10.0f, 1 << kRoad));
  EXPECT_FALSE(Physics::Raycast({0, 9, 0}, {0, 1, 0}, 10.0f, 1 << kRoad));
  EXPECT_FALSE(Physics::Raycast({0, 9, 0}, {0, 0, 0}, 10.0f, 1 << kRoad));
  // The direction need not be of unit length.
  const auto hit = Physics::Raycast({0, 9, 0}, {0, -5, 0}, 10.0f, 1 << kRoad);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
}

TEST_F(RaycastTest, MaskChoosesLayersTriggersIncluded) {
  platform::GameObject& road = Object("Road", {0, 0, 0}, kRoad);
  Road(road);
  platform::GameObject& coin = Object("Coin", {0, 4, 0}, kCoin);
  Box(coin, {2, 2, 2}, true);
  struct Case {
    int mask;
    const char* hitName;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {1 << kRoad, "Road", 9.0f},
      {(1 << kRoad) | (1 << kCoin), "Coin", 4.0f},
      {1 << kCoin, "Coin", 4.0f},
      {1 << 9, nullptr, 0.0f},
      {0, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const auto hit = Physics::Raycast({0, 9, 0}, {0, -1, 0}, 10.0f, c.mask);
    ASSERT_EQ(hit.has_value(), c.hitName != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->collider->gameObject().name(), c.hitName);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

// A layer with one collider is cast against that collider alone: as colliders of
// the layer come and go, the ray always finds the nearest one taking part now.
TEST_F(RaycastTest, TheNearestRoadIsFoundAsRoadsComeAndGo) {
  platform::GameObject& low = Object("Low", {0, 0, 0}, kRoad);
  Road(low);
  platform::GameObject& high = Object("High", {0, 3, 0}, kRoad);
  Road(high);
  high.SetActive(false);
  platform::GameObject* later = nullptr;
  const auto nearest = [] {
    const auto hit = Physics::Raycast({0, 9, 0}, {0, -1, 0}, 10.0f, 1 << kRoad);
    return hit ? hit->collider->gameObject().name() : std::string("none");
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* nearest;
  };
  const Change changes[] = {
      {"one road", [] {}, "Low"},
      {"a nearer one joins", [&] { high.SetActive(true); }, "High"},
      {"the nearer one leaves", [&] { high.SetActive(false); }, "Low"},
      {"the only one is destroyed", [&] { platform::DestroyImmediate(low); }, "none"},
      {"the other comes back", [&] { high.SetActive(true); }, "High"},
      {"a new one is made below", [&] { later = &Object("Later", {0, 1, 0}, kRoad); Road(*later); }, "High"},
      {"the upper one is destroyed", [&] { platform::DestroyImmediate(high); }, "Later"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_EQ(nearest(), change.nearest);
  }
}

// A rolling grid of 80 × 80 cells with every seventh cell left out.
std::shared_ptr<platform::MeshData> Hills() {
  constexpr int kCells = 80;
  auto mesh = std::make_shared<platform::MeshData>();
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      const float height = 1.5f * std::sin(0.3f * static_cast<float>(x)) * std::cos(0.2f * static_cast<float>(z));
      mesh->positions.push_back({static_cast<float>(x), height, static_cast<float>(z)});
    }
  }
  for (int z = 0; z < kCells; ++z) {
    for (int x = 0; x < kCells; ++x) {
      if ((x + z * kCells) % 7 == 0) continue;
      const auto corner = static_cast<std::uint32_t>(z * (kCells + 1) + x);
      const std::uint32_t row = kCells + 1;
      mesh->indices.insert(mesh->indices.end(), {corner, corner + row, corner + row + 1, corner, corner + row + 1, corner + 1});
    }
  }
  return mesh;
}

// The only collider of a layer is cast against on its own; the same rays with a
// second collider of the layer far away go through Bullet's world ray test. Both
// give the same hits, bit for bit, on a moved, turned and scaled mesh.
TEST_F(RaycastTest, TheOnlyRoadGivesTheHitsOfTheWorldsRayTest) {
  platform::GameObject& hills = Object("Hills", {-30, 2, -25}, kRoad);
  hills.transform().SetEulerAngles({4, 20, -3});
  hills.transform().SetLocalScale({0.8f, 1.2f, 0.9f});
  hills.AddComponent<platform::MeshCollider>().SetMesh(Hills());
  std::uint32_t state = 12345u;
  const auto unit = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  struct Ray {
    Vector3 origin;
    Vector3 direction;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 400; ++i) {
    rays.push_back({{60.0f * unit() - 30.0f, 4.0f + 6.0f * unit(), 60.0f * unit() - 25.0f},
                    {unit() - 0.5f, -1.0f, unit() - 0.5f}});
  }
  const auto castAll = [&rays] {
    std::vector<std::optional<platform::RaycastHit>> hits;
    for (const Ray& ray : rays) hits.push_back(Physics::Raycast(ray.origin, ray.direction, 10.0f, 1 << kRoad));
    return hits;
  };
  const auto alone = castAll();
  Road(Object("FarAway", {0, 0, 5000}, kRoad));
  const auto withOther = castAll();
  int hitCount = 0;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(alone[i].has_value(), withOther[i].has_value());
    if (!alone[i]) continue;
    ++hitCount;
    EXPECT_EQ(alone[i]->distance, withOther[i]->distance);
    EXPECT_EQ(alone[i]->point, withOther[i]->point);
    EXPECT_EQ(alone[i]->normal, withOther[i]->normal);
    EXPECT_EQ(alone[i]->collider, withOther[i]->collider);
  }
  // Many rays land; the others pass beside the hills, through a missing cell or end above.
  EXPECT_GT(hitCount, 100);
  EXPECT_LT(hitCount, 350);
}

TEST_F(RaycastTest, RayThroughAGapMisses) {
  auto& before = Object("Before", {0, 0, 0}, kRoad).AddComponent<platform::MeshCollider>();
  before.SetMesh(Quad({-5, 0, 0}, {-5, 0, 10}, {5, 0, 10}, {5, 0, 0}));
  auto& after = Object("After", {0, 0, 0}, kRoad).AddComponent<platform::MeshCollider>();
  after.SetMesh(Quad({-5, 0, 20}, {-5, 0, 30}, {5, 0, 30}, {5, 0, 20}));
  EXPECT_TRUE(Physics::Raycast({0, 9, 5}, {0, -1, 0}, 10.0f, 1 << kRoad));
  EXPECT_FALSE(Physics::Raycast({0, 9, 15}, {0, -1, 0}, 10.0f, 1 << kRoad));
  EXPECT_TRUE(Physics::Raycast({0, 9, 25}, {0, -1, 0}, 10.0f, 1 << kRoad));
}

TEST_F(RaycastTest, BoxAndSphereFollowCentreAndScale) {
  platform::GameObject& boxObject = Object("Box", {0, 0, 0});
  boxObject.transform().SetLocalScale({2, 2, 2});
  auto& box = boxObject.AddComponent<platform::BoxCollider>();
  box.center = {0, 1, 0};  // world centre y = 2, half height 1 → top at 3
  box.RefreshShape();
  auto& sphere = Object("Sphere", {10, 0, 0}).AddComponent<platform::SphereCollider>();
  sphere.radius = 1.5f;
  sphere.RefreshShape();
  const auto onBox = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(onBox);
  EXPECT_NEAR(onBox->distance, 7.0f, 1e-3f);
  const auto onSphere = Physics::Raycast({10, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(onSphere);
  EXPECT_NEAR(onSphere->distance, 8.5f, 1e-3f);
}

TEST_F(RaycastTest, CollidersTakePartOnlyWhileEnabledOnActiveObjects) {
  platform::GameObject& road = Object("Road", {0, 0, 0}, kRoad);
  platform::MeshCollider& collider = Road(road);
  const auto cast = [] { return Physics::Raycast({0, 9, 0}, {0, -1, 0}, 10.0f).has_value(); };
  EXPECT_TRUE(cast());
  road.SetActive(false);
  EXPECT_FALSE(cast());
  road.SetActive(true);
  EXPECT_TRUE(cast());
  collider.SetEnabled(false);
  EXPECT_FALSE(cast());
  collider.SetEnabled(true);
  platform::DestroyImmediate(road);
  EXPECT_FALSE(cast());
}

TEST_F(RaycastTest, MovedStaticColliderIsFoundWhereItWasLastRead) {
  platform::GameObject& block = Object("Block", {0, 0, 0});
  Box(block, {2, 2, 2}, false);
  block.transform().SetPosition({0, 0, 50});
  const auto cast = [](float z) { return Physics::Raycast({0, 10, z}, {0, -1, 0}, 20.0f).has_value(); };
  EXPECT_TRUE(cast(0));
  EXPECT_FALSE(cast(50));
  Physics::SyncTransforms();
  EXPECT_FALSE(cast(0));
  EXPECT_TRUE(cast(50));
}

}  // namespace
}  // namespace velkor::testing
