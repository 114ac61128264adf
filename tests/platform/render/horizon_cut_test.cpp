/*
 * Checks the two screen polygons into which the horizon cuts the view, one above it and one below.
 * For several camera poses, a grid of screen points is turned back into view rays through the
 * inverse view-projection matrix. The upward or downward slope of each ray then says which polygon
 * must contain the point, so the expected answer does not depend on how the cut is computed.
 */
#include "platform/render/horizon_cut.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velkor::testing {
namespace {

using platform::CutAtHorizon;
using platform::HorizonCut;
using platform::ScreenPolygon;
using platform::Vector2;
using platform::Vector3;

// Whether a point lies inside a convex fan (either winding), edges included.
bool Inside(const ScreenPolygon& polygon, Vector2 p) {
  // An empty polygon has to contain nothing. Without this test a count of 0 would skip the loop,
  // leave both flags false and report every point as inside.
  if (polygon.count < 3) return false;
  bool positive = false;
  bool negative = false;
  for (int i = 0; i < polygon.count; ++i) {
    const Vector2 a = polygon.corners[i];
    const Vector2 b = polygon.corners[(i + 1) % polygon.count];
    // The sign tells on which side of the edge a to b the point lies. Inside a convex polygon the
    // signs agree for all edges, whichever the winding, so only a mix means outside. Values within
    // 1e-5 set neither flag, which keeps points on an edge inside.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    positive = positive || cross > 1e-5f;
    negative = negative || cross < -1e-5f;
  }
  return !(positive && negative);
}

struct CameraCase {
  const char* name;
  Vector3 eye;
  float pitchDegrees;  // up positive
  float rollDegrees;
  float yawDegrees;
};

TEST(HorizonCutTest, EachPointOfTheScreenFallsOnTheSideOfItsViewRay) {
  const CameraCase cases[] = {
      {"level", {0.0f, 10.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
      {"chase camera looking down", {120.0f, 40.0f, -35.0f}, -18.0f, 0.0f, 30.0f},
      {"looking up", {0.0f, 5.0f, 0.0f}, 25.0f, 0.0f, -70.0f},
      {"banked in a turn", {0.0f, 60.0f, 0.0f}, -10.0f, 35.0f, 140.0f},
      {"straight down: all below", {0.0f, 300.0f, 0.0f}, -89.0f, 0.0f, 0.0f},
      {"straight up: all above", {0.0f, -20.0f, 0.0f}, 89.0f, 0.0f, 0.0f},
  };
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 3000.0f);
  for (const CameraCase& camera : cases) {
    SCOPED_TRACE(camera.name);
    // Applied right to left: roll, then pitch, then yaw. A positive turn about x tips +z
    // downwards, so the pitch is negated to make up positive.
    const glm::quat rotation = glm::angleAxis(glm::radians(camera.yawDegrees), Vector3(0.0f, 1.0f, 0.0f)) *
                               glm::angleAxis(glm::radians(-camera.pitchDegrees), Vector3(1.0f, 0.0f, 0.0f)) *
                               glm::angleAxis(glm::radians(camera.rollDegrees), Vector3(0.0f, 0.0f, 1.0f));
    const Vector3 forward = rotation * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 up = rotation * Vector3(0.0f, 1.0f, 0.0f);
    const glm::mat4 inverse =
        glm::inverse(projection * glm::lookAtLH(camera.eye, camera.eye + forward, up));
    const HorizonCut cut = CutAtHorizon(inverse, camera.eye);
    int checked = 0;
    for (int row = 0; row <= 40; ++row) {
      for (int column = 0; column <= 40; ++column) {
        const Vector2 p(column / 20.0f - 1.0f, row / 20.0f - 1.0f);
        // Depth 1 is the far plane in this projection's -1 to 1 range. Dividing by w gives the
        // world point there, and subtracting the eye gives the ray.
        const glm::vec4 far = inverse * glm::vec4(p, 1.0f, 1.0f);
        const Vector3 ray = Vector3(far) / far.w - camera.eye;
        const float rise = ray.y / glm::length(ray);
        // The rise is the sine of the ray's elevation, so this skips about 0.06° either side of
        // the horizon, where rounding could decide the side.
        if (std::abs(rise) < 1e-3f) continue;  // on the horizon itself
        EXPECT_EQ(Inside(cut.above, p), rise > 0.0f) << p.x << ", " << p.y;
        EXPECT_EQ(Inside(cut.below, p), rise < 0.0f) << p.x << ", " << p.y;
        ++checked;
      }
    }
    // The grid has 41 × 41 = 1681 points. The level camera skips the 41 of its middle row and
    // checks 1640; the bound keeps a case from passing with most points skipped.
    EXPECT_GT(checked, 1500);
  }
}

}  // namespace
}  // namespace velkor::testing
