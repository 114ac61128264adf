#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera_brain.h"
#include "platform/render/particle_system.h"
#include "platform/render/sky_box.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor::platform {
class FieldCheck;
}  // namespace velkor::platform

namespace velkor {

// The game's camera rig: a normal and a top-down set of virtual cameras that film the
// ship, a still scene camera, the rendering camera's sky box and the finish
// celebration. It picks one camera by priority and leaves blending to the director.
class CameraController final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::CameraController";

  bool topDownView = false;
  int currentCamera = -1;
  platform::Ref<platform::CameraBrain> brain;
  std::vector<platform::Ref<platform::VirtualCamera>> cameras;
  std::vector<platform::Ref<platform::VirtualCamera>> topDownCameras;
  platform::Ref<platform::VirtualCamera> sceneCamera;
  platform::Ref<platform::GameObject> camerasGroup;
  platform::Ref<platform::GameObject> topDownCamerasGroup;
  platform::Ref<platform::SkyBox> skyBox;
  platform::Ref<platform::ParticleSystem> parWin;

  template <class V>
  void Fields(V& v) {
    v("topDownView", topDownView);
    v("currentCamera", currentCamera);
    v("brain", brain, platform::Required);
    v("cameras", cameras, platform::Required);
    v("topDownCameras", topDownCameras, platform::Required);
    v("sceneCamera", sceneCamera, platform::Required);
    v("camerasGroup", camerasGroup, platform::Required);
    v("topDownCamerasGroup", topDownCamerasGroup, platform::Required);
    v("skyBox", skyBox, platform::Required);
    v("parWin", parWin, platform::Required);
  }

  // A rig with fewer cameras in a set than the game asks for does not load.
  void Validate(const platform::FieldCheck& check) const;

  // Every camera of the set in use follows `follow` and looks at `aim`; the other
  // set's parent is deactivated.
  void SetCameraTargets(platform::Transform* follow, platform::Transform* aim);
  // The set in use stops following; look-at targets stay.
  void StopFollowingTarget();
  // What ChangeCamera was last asked for, and how many requests it has had.
  struct Request {
    int camera = -1;
    std::int64_t count = 0;
  };

  // Selects camera `id` of the set in use, unless it is already selected or the
  // director is blending. Every request is logged, and so is every selection.
  void ChangeCamera(int id);
  const Request& lastRequest() const { return lastRequest_; }
  // Activates or deactivates the object of camera `id` of the normal set.
  void TurnCameraOnOff(int id, bool isOn);
  void ChangeCameraBlendTime(float blendTime);
  // Shows the scene camera at `position` turned by the Euler angles `rotation`
  // (priority 20, above every chase camera), or hides it (priority 0).
  void ShowSceneCamera(bool show, platform::Vector3 position, platform::Vector3 rotation);
  // No material switches the sky box off.
  void SetSkyBox(const platform::SkyMaterial* material);
  void PlayParticleWin();
  void EnableParticle();

 private:
  std::vector<platform::Ref<platform::VirtualCamera>>& CamerasInUse();

  Request lastRequest_;
};

}  // namespace velkor
