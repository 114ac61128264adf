/*
 * Exercises the camera controller of the authored rig in a real engine, without a game or a flying
 * ship around it. The fixture loads the rig template, and each test calls the controller directly,
 * then reads its fields, the captured log or the camera the brain has chosen. Selection works
 * through priorities: the controller raises one camera and lowers the others, and the brain
 * follows when a frame is stepped. Tests that look at the brain or at particles therefore step
 * frames between a request and its check, while checks of priorities, targets and the sky box need
 * none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "ship/camera_controller.h"
#include "ship/chase_field_of_view.h"
#include "platform/engine/engine.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::LogLevel;

// The authored rig from data/templates/CameraRig.json.
class CameraControllerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The component types are registered before the template is instantiated, because the rig's
  // objects are built from registered types. The ship is a bare object with no vehicle on it,
  // enough to serve as a target for the cameras.
  CameraControllerTest() : engine_({.contentDir = VELKOR_CONTENT_DIR}) {
    platform::RegisterRenderComponents(engine_.world().registry());
    engine_.world().registry().Register<CameraController>();
    engine_.world().registry().Register<ChaseFieldOfView>();
    GameObject& rig = platform::Instantiate(*engine_.world().resources().LoadTemplate("CameraRig"));
    controller_ = rig.GetComponent<CameraController>();
    ship_ = &GameObject::Create("Ship");
  }

  // Steps the engine in frames of 1/60 s, so 30 frames make half a second.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine_.Step(kFrame);
  }
  // Keeps the order of writing and leaves out other levels, so a warning would not upset an exact
  // comparison of the lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& entry : log_.Entries()) {
      if (entry.level == LogLevel::Info) lines.push_back(entry.text);
    }
    return lines;
  }
  // The brain's own choice, which can differ from `currentCamera` until a frame has run or while
  // the scene camera outranks the set.
  platform::VirtualCamera* Shown() const { return controller_->brain->activeVirtualCamera(); }
  // Indexes the normal set, not the top-down one, and without a bounds check: `id` must be a valid
  // index.
  platform::VirtualCamera* Camera(int id) const {
    return controller_->cameras[static_cast<std::size_t>(id)].Get();
  }

  platform::Engine engine_;
  // Declared after the engine, so it is constructed after it and destroyed before it.
  platform::LogCapture log_;
  CameraController* controller_ = nullptr;
  GameObject* ship_ = nullptr;
};

TEST_F(CameraControllerTest, TheAuthoredRigHasFiveCamerasInEachSetAndStartsUnselected) {
  ASSERT_NE(controller_, nullptr);
  EXPECT_GE(controller_->cameras.size(), 5u);
  EXPECT_GE(controller_->topDownCameras.size(), 5u);
  for (const auto& camera : controller_->cameras) EXPECT_TRUE(camera);
  for (const auto& camera : controller_->topDownCameras) EXPECT_TRUE(camera);
  EXPECT_TRUE(controller_->brain && controller_->sceneCamera && controller_->skyBox &&
              controller_->parWin && controller_->camerasGroup && controller_->topDownCamerasGroup);
  // -1 stands for no selection, so even a first request for camera 0 counts as a change.
  EXPECT_EQ(controller_->currentCamera, -1);
  EXPECT_FALSE(controller_->parWin->isPlaying());
}

// The ship asks for its camera every physics step: each request is written, the
// selection only when it changes; a camera outside the set is written and ignored.
TEST_F(CameraControllerTest, AskingForTheSelectedCameraAgainWritesTheRequestOnly) {
  controller_->ChangeCamera(0);
  controller_->ChangeCamera(0);
  controller_->ChangeCamera(0);
  controller_->ChangeCamera(-17);
  // Five lines from four calls: the first goes from -1 to 0 and writes two, the two repeats and
  // the -17 write one each.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"================== change cam = 0", "========> change id camera0",
                                               "================== change cam = 0", "================== change cam = 0",
                                               "================== change cam = -17"}));
  EXPECT_EQ(controller_->currentCamera, 0);
  EXPECT_EQ(Camera(0)->priority, 1);
  for (int id = 1; id < 5; ++id) EXPECT_EQ(Camera(id)->priority, 0);
}

TEST_F(CameraControllerTest, ARequestDuringABlendIsDroppedAndTakesEffectAfterIt) {
  controller_->ChangeCameraBlendTime(0.5f);
  controller_->ChangeCamera(0);
  // Lets the brain take camera 0 first, so that the request for camera 3 has a view to blend from.
  Frames();
  controller_->ChangeCamera(3);
  Frames();
  ASSERT_TRUE(controller_->brain->IsBlending());

  controller_->ChangeCamera(2);
  EXPECT_EQ(controller_->lastRequest().camera, 2);  // heard, but not taken
  EXPECT_EQ(controller_->currentCamera, 3);
  EXPECT_EQ(Camera(2)->priority, 0);

  // The blend lasts 0.5 s, or 30 frames; one has already run, and 31 more pass its end with room
  // for rounding.
  Frames(31);
  ASSERT_FALSE(controller_->brain->IsBlending());
  controller_->ChangeCamera(2);
  EXPECT_EQ(controller_->currentCamera, 2);
  EXPECT_EQ(Camera(2)->priority, 1);
  EXPECT_EQ(Camera(3)->priority, 0);
  // Requests for 0, 3, 2 and 2 again: the one dropped during the blend is counted too.
  EXPECT_EQ(controller_->lastRequest().count, 4);
}

TEST_F(CameraControllerTest, TheSceneCameraWinsWhileShownAndHandsBackWhenHidden) {
  controller_->ChangeCamera(0);
  Frames();
  ASSERT_EQ(Shown(), Camera(0));

  controller_->ShowSceneCamera(true, {10.0f, 50.0f, -30.0f}, {30.0f, 90.0f, 0.0f});
  Frames();
  EXPECT_EQ(Shown(), controller_->sceneCamera.Get());
  EXPECT_EQ(controller_->sceneCamera->priority, 20);
  EXPECT_EQ(controller_->sceneCamera->transform().position(), platform::Vector3(10.0f, 50.0f, -30.0f));
  EXPECT_NEAR(controller_->sceneCamera->transform().eulerAngles().y, 90.0f, 1e-3f);

  // Hiding drops the scene camera's priority from 20 to 0. Camera 0 was never deselected, so it
  // wins again without a new request.
  controller_->ShowSceneCamera(false, {}, {});
  Frames();
  EXPECT_EQ(controller_->sceneCamera->priority, 0);
  EXPECT_EQ(Shown(), Camera(0));
}

TEST_F(CameraControllerTest, TargetsGoToTheSetInUseAndTheOtherSetIsSwitchedOff) {
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "normal");
    // The previous pass left one group switched off. Both are turned on again so that each pass
    // shows the switching by itself.
    controller_->camerasGroup->SetActive(true);
    controller_->topDownCamerasGroup->SetActive(true);
    // Must be set before the targets are given, since that call picks the set by it.
    controller_->topDownView = topDown;
    // A separate object from the ship, so that swapped follow and look-at targets would show.
    GameObject& aim = GameObject::Create("Aim");
    controller_->SetCameraTargets(&ship_->transform(), &aim.transform());

    const auto& inUse = topDown ? controller_->topDownCameras : controller_->cameras;
    for (const auto& camera : inUse) {
      EXPECT_EQ(camera->follow.Get(), ship_);
      EXPECT_EQ(camera->lookAt.Get(), &aim);
    }
    EXPECT_EQ(controller_->camerasGroup->activeSelf(), topDown == false);
    EXPECT_EQ(controller_->topDownCamerasGroup->activeSelf(), topDown);
  }
}

TEST_F(CameraControllerTest, StoppingToFollowKeepsTheLookAtTargets) {
  controller_->SetCameraTargets(&ship_->transform(), &ship_->transform());
  controller_->StopFollowingTarget();
  for (const auto& camera : controller_->cameras) {
    EXPECT_FALSE(camera->follow);
    EXPECT_EQ(camera->lookAt.Get(), ship_);
  }
}

TEST_F(CameraControllerTest, TurningACameraOffDeactivatesItsObject) {
  controller_->TurnCameraOnOff(4, false);
  EXPECT_FALSE(Camera(4)->gameObject().activeSelf());
  controller_->TurnCameraOnOff(4, true);
  EXPECT_TRUE(Camera(4)->gameObject().activeSelf());
}

TEST_F(CameraControllerTest, TheSkyBoxTakesTheMaterialOrIsSwitchedOff) {
  const platform::SkyMaterial space{platform::SkyTheme::Space};
  controller_->SetSkyBox(&space);
  EXPECT_TRUE(controller_->skyBox->enabled());
  EXPECT_EQ(controller_->skyBox->material.theme, platform::SkyTheme::Space);
  EXPECT_EQ(platform::SkyBox::Current(), controller_->skyBox.Get());

  controller_->SetSkyBox(nullptr);
  EXPECT_FALSE(controller_->skyBox->enabled());
  // Switching the component off also withdraws it as the current sky box.
  EXPECT_EQ(platform::SkyBox::Current(), nullptr);
}

// The celebration is a copy of WinCelebration carried by the rendering camera, 32
// ahead and 7 below its eye, bursting upwards: its particles live in the camera's
// frame, so at the finish they go where the view goes instead of being left behind.
TEST_F(CameraControllerTest, TheWinParticlesPlayAndStop) {
  platform::ParticleSystem& celebration = *controller_->parWin;
  EXPECT_EQ(celebration.gameObject().parent(), &controller_->brain->gameObject());
  EXPECT_EQ(celebration.simulationSpace, platform::ParticleSpace::Local);
  EXPECT_EQ(celebration.transform().localPosition(), platform::Vector3(0.0f, -7.0f, 32.0f));
  // The dot product of two unit vectors is 1 only when they point the same way: the emitter's
  // forward axis lies along the camera's up.
  EXPECT_NEAR(glm::dot(celebration.transform().forward(), controller_->brain->transform().up()), 1.0f, 1e-4f);
  controller_->PlayParticleWin();
  EXPECT_TRUE(controller_->parWin->isPlaying());
  // Particles appear only as the engine steps, so a frame has to pass before they are counted.
  Frames();
  EXPECT_GT(controller_->parWin->particleCount(), 0);
  // Called without an argument, this stops the celebration.
  controller_->EnableParticle();
  EXPECT_FALSE(controller_->parWin->isPlaying());
}

TEST_F(CameraControllerTest, TheViewWidensWithTheShipsSpeedAndMoreWhileBoosting) {
  const ChaseFieldOfView& view = *controller_->GetComponent<ChaseFieldOfView>();
  struct Case {
    float speed;
    bool boosting;
    float fieldOfView;
  };
  // Authored: 60 up to 150 units per second, 14 more at 500, 6 more while boosting.
  const Case cases[] = {{0, false, 60},   {150, false, 60}, {325, false, 67},
                        {500, false, 74}, {900, false, 74}, {500, true, 80}, {150, true, 66}};
  // Between the two speeds the view widens linearly: 325 is halfway from 150 to 500, giving 60 +
  // 14 / 2 = 67. Above 500 it stays at 74, and boosting adds its 6 at either end: 80 and 66.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.speed << (c.boosting ? " boosting" : ""));
    EXPECT_NEAR(view.FieldOfViewFor(c.speed, c.boosting), c.fieldOfView, 1e-3f);
  }
}

// The target here carries no vehicle, so there is no speed to widen the view by, and both sets
// must still read 60 after several frames.
TEST_F(CameraControllerTest, WithoutAShipEveryRigCameraKeepsTheBaseView) {
  controller_->SetCameraTargets(&ship_->transform(), &ship_->transform());
  Frames(3);
  for (const auto* set : {&controller_->cameras, &controller_->topDownCameras}) {
    for (const auto& camera : *set) EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  }
}

}  // namespace
}  // namespace velkor::testing
