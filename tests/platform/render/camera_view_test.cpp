#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

// The horizontal field of view, degrees, of a vertical one on a picture of `aspect`.
float Horizontal(float vertical, float aspect) {
  return glm::degrees(2.0f * std::atan(std::tan(0.5f * glm::radians(vertical)) * aspect));
}

using CameraViewTest = EngineTest;

// Landscape pictures show the authored 60° upright; one taller than wide sees across
// as much as the same picture turned landscape (a square as a square), and from 9:16
// on as much as a 16:9 picture does (91.5° across), the upright view growing instead,
// never past 160°.
TEST_F(CameraViewTest, APictureTallerThanWideKeepsTheLandscapeViewAcross) {
  platform::Camera& camera = platform::GameObject::Create("Eye").AddComponent<platform::Camera>();
  camera.fieldOfView = 60.0f;
  const float landscape = Horizontal(60.0f, 16.0f / 9.0f);
  ASSERT_NEAR(landscape, 91.49f, 0.01f);
  const struct {
    const char* window;
    float aspect;
    float across;
  } cases[] = {{"1280x720", 16.0f / 9.0f, landscape},
               {"960x720", 4.0f / 3.0f, Horizontal(60.0f, 4.0f / 3.0f)},
               {"720x720", 1.0f, 60.0f},
               {"720x960", 0.75f, Horizontal(60.0f, 4.0f / 3.0f)},
               {"720x1280", 9.0f / 16.0f, landscape},
               {"720x1600", 0.45f, landscape}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_NEAR(Horizontal(camera.VerticalFieldOfView(c.aspect), c.aspect), c.across, 0.01f);
  }
  EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(16.0f / 9.0f), 60.0f);
  EXPECT_NEAR(camera.VerticalFieldOfView(0.45f), 132.66f, 0.01f);
  EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(0.1f), 160.0f);
}

}  // namespace
}  // namespace velkor::testing
