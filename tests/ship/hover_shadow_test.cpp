/*
 * Flies template ships over a flat road and checks where the blob shadow lies and how large and
 * dark it is after a physics step. Two fixtures differ only in whether the engine has a system
 * that draws frames, because the shadow is updated only when one does.
 */
#include "ship/hover_shadow.h"

#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "platform/engine/engine_system.h"
#include "platform/render/blob_shadow.h"
#include "platform/scene/game_object.h"
#include "ship_fixture.h"

namespace velkor::testing {
namespace {

using platform::Vector3;
using HeadlessShadowTest = ShipTest;

// Stands in for the window: a system that draws the world's frames.
class FrameDrawer final : public platform::EngineSystem {
 public:
  bool DrawsFrames() const override { return true; }
};

class HoverShadowTest : public ShipTest {
 protected:
  // The drawer is added before a test creates its ships, so they already run in an engine that
  // draws frames.
  HoverShadowTest() { engine_.AddSystem(std::make_unique<FrameDrawer>()); }
};

// Not zero, so a shadow left at the world's origin height would fail the height check.
constexpr float kRoadHeight = 10.0f;

const platform::BlobShadow& ShadowOf(const Vehicle& ship) {
  return *ship.gameObject().GetComponent<HoverShadow>()->shadow.Get();
}

// The heights must stay in rising order, since each pass compares with the one before. The
// starting values 0 and 1 make the first pass require a visible radius and a darkness below full.
// Ships from earlier passes stay in the world, yet the shadow must still land at the road's
// height.
TEST_F(HoverShadowTest, TheShadowLiesOnTheRoadBelowTheShipWiderAndFainterTheHigherItFlies) {
  AddFlatRoad(kRoadHeight);
  float lowerRadius = 0.0f;
  float lowerDarkness = 1.0f;
  for (const float height : {2.0f, 20.0f, 45.0f}) {
    SCOPED_TRACE(height);
    Vehicle& ship = Ship({0.0f, kRoadHeight + height, 50.0f});
    Steps();
    const platform::BlobShadow& shadow = ShadowOf(ship);
    const Vector3 below = shadow.transform().position();
    EXPECT_NEAR(below.y, kRoadHeight, 0.01f);
    // Along the ship's down axis, which its first step pitches a little.
    EXPECT_NEAR(below.x, ship.transform().position().x, 0.1f);
    EXPECT_NEAR(below.z, ship.transform().position().z, 0.1f);
    EXPECT_NEAR(glm::dot(shadow.transform().up(), Vector3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-3f);
    EXPECT_GT(shadow.radius, lowerRadius);
    EXPECT_LT(shadow.darkness, lowerDarkness);
    EXPECT_GT(shadow.darkness, 0.0f);
    lowerRadius = shadow.radius;
    lowerDarkness = shadow.darkness;
  }
}

// A radius of 0 means no shadow. One ship is 200 above the road, one is at x = 300, far beyond the
// 40 wide road, and the dead one is only 5 above it, so its flag alone must remove the shadow.
TEST_F(HoverShadowTest, NoShadowWithoutGroundWithinReachOrOnceTheShipIsDead) {
  AddFlatRoad(kRoadHeight);
  Vehicle& high = Ship({0.0f, kRoadHeight + 200.0f, 50.0f});
  Vehicle& beside = Ship({300.0f, kRoadHeight + 5.0f, 50.0f});
  Vehicle& dead = Ship({0.0f, kRoadHeight + 5.0f, 80.0f});
  dead.playerDead = true;
  Steps();
  for (const Vehicle* ship : {&high, &beside, &dead}) EXPECT_EQ(ShadowOf(*ship).radius, 0.0f);
}

TEST_F(HeadlessShadowTest, WithNothingDrawingFramesTheShadowIsLeftAsItWas) {
  AddFlatRoad(kRoadHeight);
  Vehicle& ship = Ship({0.0f, kRoadHeight + 2.0f, 50.0f});
  const platform::BlobShadow& shadow = ShadowOf(ship);
  // It rides along with the ship instead of lying on the road.
  const Vector3 before = shadow.transform().localPosition();
  // Position and radius are copied before stepping, because the shadow is held by reference and
  // would otherwise be compared with itself.
  const float radius = shadow.radius;
  Steps(5);
  EXPECT_EQ(shadow.transform().localPosition(), before);
  EXPECT_EQ(shadow.radius, radius);
}

}  // namespace
}  // namespace velkor::testing
