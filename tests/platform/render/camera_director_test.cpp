/*
 * Checks how a CameraBrain picks among VirtualCameras by priority and how it carries its own
 * transform from one camera's pose to the next. A test adds cameras, changes their public fields
 * and then runs Frames(), because the new choice and pose are read back only after a frame has
 * run. Timing counts 60 frames to the second, so a one-second blend is checked as finished 62
 * frames after the priority changed. The two fixtures share their set-up and differ only in
 * whether the world counts its frames as drawn, which decides whether camera poses change at all.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/render_components.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::CameraBrain;
using platform::GameObject;
using platform::Vector3;
using platform::VirtualCamera;

// The director on the main camera in a world nothing draws (headless).
class HeadlessCameraDirectorTest : public EngineTest {
 protected:
  HeadlessCameraDirectorTest() {
    platform::RegisterRenderComponents(registry());
    GameObject& eye = GameObject::Create("Main Camera");
    eye.AddComponent<platform::Camera>();
    brain_ = &eye.AddComponent<CameraBrain>();
  }

  // The priority is set after the component is added, so a camera starts with its default one; no
  // frame runs in between, so the tests only see the choice made with the given value.
  VirtualCamera& AddCamera(int priority, Vector3 position = Vector3(0.0f)) {
    GameObject& object = GameObject::Create("Virtual");
    object.transform().SetPosition(position);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.priority = priority;
    return camera;
  }

  // Not owned here: it points at the component on the "Main Camera" object that the constructor
  // creates.
  CameraBrain* brain_ = nullptr;
};

// The same in a world whose frames are drawn, as in a window.
class CameraDirectorTest : public HeadlessCameraDirectorTest {
 protected:
  // Runs after the base constructor, so the eye and its brain already exist when drawing is
  // switched on.
  CameraDirectorTest() { world().SetFramesDrawn(true); }
};

// One row of the priority table; `priorities` and `active` are read by the same index and must be
// equally long.
struct ChoiceCase {
  const char* name;
  std::vector<int> priorities;  // in the order the cameras are enabled
  std::vector<bool> active;
  int expected;  // index of the shown camera, −1 for none
};

TEST_F(CameraDirectorTest, ShowsTheActiveCameraWithTheHighestPriority) {
  const ChoiceCase cases[] = {
      {"highest wins", {0, 1, 0}, {true, true, true}, 1},
      {"tie goes to the most recently enabled", {5, 5}, {true, true}, 1},
      {"inactive cameras are passed over", {10, 1}, {false, true}, 1},
      {"scene camera at 20 over a chase camera at 1", {1, 20}, {true, true}, 1},
      {"scene camera hidden at 0 under the chase camera", {1, 0}, {true, true}, 0},
      {"no active camera shows nothing", {3}, {false}, -1},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<VirtualCamera*> cameras;
    for (std::size_t i = 0; i < c.priorities.size(); ++i) {
      // Cameras are added in index order, which makes the last of equals the most recently
      // enabled: priorities {5, 5} give index 1.
      cameras.push_back(&AddCamera(c.priorities[i]));
      cameras.back()->gameObject().SetActive(c.active[i]);
    }
    Frames();
    // The −1 is tested before the cast, since as a size_t it would become a huge index.
    VirtualCamera* expected = c.expected < 0 ? nullptr : cameras[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(brain_->activeVirtualCamera(), expected);
    EXPECT_FALSE(brain_->IsBlending());  // the first choice is a cut
    // The cameras go and a frame runs without them, so the next row starts from no shown camera
    // and its first choice is again a cut.
    for (VirtualCamera* camera : cameras) platform::DestroyImmediate(camera->gameObject());
    Frames();
  }
}

TEST_F(CameraDirectorTest, BlendsOverTheDefaultBlendTimeThenSettles) {
  brain_->defaultBlendTime = 1.0f;
  VirtualCamera& chase = AddCamera(1, {0.0f, 0.0f, 0.0f});
  VirtualCamera& scene = AddCamera(0, {100.0f, 0.0f, 0.0f});
  Frames();
  ASSERT_EQ(brain_->activeVirtualCamera(), &chase);

  // 20 beats the chase camera's 1, so the next frame starts the blend from x = 0 to x = 100.
  scene.priority = 20;
  Frames();
  EXPECT_EQ(brain_->activeVirtualCamera(), &scene);
  EXPECT_TRUE(brain_->IsBlending());
  Frames(30);  // half a second in: eased half way
  EXPECT_TRUE(brain_->IsBlending());
  EXPECT_NEAR(brain_->transform().position().x, 50.0f, 0.5f);
  // Together with the 1 and 30 frames before, 62 frames have passed, just over the one-second
  // blend, so the pose must be exactly the scene camera's.
  Frames(31);
  EXPECT_FALSE(brain_->IsBlending());
  EXPECT_FLOAT_EQ(brain_->transform().position().x, 100.0f);
}

TEST_F(CameraDirectorTest, AChangeDuringABlendStartsFromThePoseShown) {
  brain_->defaultBlendTime = 1.0f;
  VirtualCamera& first = AddCamera(1, {0.0f, 0.0f, 0.0f});
  VirtualCamera& second = AddCamera(0, {100.0f, 0.0f, 0.0f});
  Frames();
  second.priority = 5;
  Frames(31);
  const float shown = brain_->transform().position().x;
  // The shown x must lie well away from both cameras, at 0 and 100; otherwise a jump to either
  // could pass the 0.5 tolerance below.
  ASSERT_GT(shown, 10.0f);
  ASSERT_LT(shown, 90.0f);

  second.priority = 0;  // back to the first camera mid-blend
  Frames();
  EXPECT_EQ(brain_->activeVirtualCamera(), &first);
  EXPECT_TRUE(brain_->IsBlending());
  EXPECT_NEAR(brain_->transform().position().x, shown, 0.5f);  // no jump
}

TEST_F(CameraDirectorTest, ZeroBlendTimeCuts) {
  brain_->defaultBlendTime = 0.0f;
  AddCamera(1);
  VirtualCamera& other = AddCamera(0, {10.0f, 0.0f, 0.0f});
  Frames();
  other.priority = 2;
  Frames();
  EXPECT_FALSE(brain_->IsBlending());
  EXPECT_FLOAT_EQ(brain_->transform().position().x, 10.0f);
}

TEST_F(CameraDirectorTest, CamerasFollowAndLookAtTheirTargets) {
  GameObject& ship = GameObject::Create("Ship");
  ship.transform().SetPosition({5.0f, 0.0f, 50.0f});
  VirtualCamera& camera = AddCamera(1);
  camera.follow = &ship;
  camera.lookAt = &ship;
  camera.followOffset = {0.0f, 3.0f, -10.0f};
  Frames();
  // The ship's (5, 0, 50) plus the offset (0, 3, −10), reached in a single frame.
  EXPECT_EQ(camera.transform().position(), Vector3(5.0f, 3.0f, 40.0f));
  const Vector3 towardsShip = glm::normalize(Vector3(0.0f, -3.0f, 10.0f));
  // The dot product of two unit vectors is 1 only when they point the same way; the direction is
  // the ship's position less the camera's.
  EXPECT_NEAR(glm::dot(camera.transform().forward(), towardsShip), 1.0f, 1e-4f);

  // Without a follow target the camera stays put and keeps looking at the ship.
  camera.follow = nullptr;
  ship.transform().SetPosition({5.0f, -40.0f, 60.0f});
  // Two seconds let the view turn to the ship's new place, seen from the unmoved camera along (0,
  // −43, 20).
  Frames(120);
  EXPECT_EQ(camera.transform().position(), Vector3(5.0f, 3.0f, 40.0f));
  const Vector3 towardsFall = glm::normalize(Vector3(0.0f, -43.0f, 20.0f));
  EXPECT_NEAR(glm::dot(camera.transform().forward(), towardsFall), 1.0f, 1e-3f);
}

// Headless, the cameras' choice and the blend's timing (which the game reads) go on as
// in a window, but no camera moves: poses only change how a frame looks.
TEST_F(HeadlessCameraDirectorTest, ChoosesAndTimesBlendsButMovesNoCamera) {
  brain_->defaultBlendTime = 1.0f;
  GameObject& ship = GameObject::Create("Ship");
  ship.transform().SetPosition({5.0f, 0.0f, 50.0f});
  VirtualCamera& chase = AddCamera(1);
  chase.follow = &ship;
  VirtualCamera& scene = AddCamera(0, {100.0f, 0.0f, 0.0f});
  Frames();
  EXPECT_EQ(brain_->activeVirtualCamera(), &chase);
  scene.priority = 20;
  Frames();
  EXPECT_EQ(brain_->activeVirtualCamera(), &scene);
  EXPECT_TRUE(brain_->IsBlending());
  Frames(61);
  EXPECT_FALSE(brain_->IsBlending());
  // The shown camera sits at x = 100 and the chase camera has a ship to follow, yet both
  // transforms checked here keep the origin they started from.
  EXPECT_EQ(brain_->transform().position(), Vector3(0.0f));
  EXPECT_EQ(chase.transform().position(), Vector3(0.0f));
}

}  // namespace
}  // namespace velkor::testing
