/*
 * Steers a rig of virtual cameras by writing priorities and targets, leaving the switch between
 * them to the director. topDownView decides which of two sets targeting and selection work on, and
 * currentCamera holds the index last selected, so repeated requests for it change nothing. The
 * scene camera stands outside both sets and leaves currentCamera alone, so hiding it hands the
 * picture back to the selected camera.
 */
#include "ship/camera_controller.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

#include "core/game_names.h"
#include "platform/core/log.h"
#include "platform/scene/field_reader.h"
#include "platform/scene/game_object.h"

namespace velkor {
namespace {

// Higher than kSelectedPriority, so the scene camera wins while shown without the selected
// camera's 1 being cleared.
constexpr int kSceneCameraShownPriority = 20;
constexpr int kSelectedPriority = 1;
constexpr int kUnselectedPriority = 0;

// A null transform gives a null object, so passing no target to SetCameraTargets clears it.
platform::GameObject* ObjectOf(platform::Transform* transform) {
  return transform != nullptr ? &transform->gameObject() : nullptr;
}

}  // namespace

std::vector<platform::Ref<platform::VirtualCamera>>& CameraController::CamerasInUse() {
  return topDownView ? topDownCameras : cameras;
}

void CameraController::SetCameraTargets(platform::Transform* follow, platform::Transform* aim) {
  for (auto& camera : CamerasInUse()) {
    if (!camera) continue;
    camera->follow = ObjectOf(follow);
    camera->lookAt = ObjectOf(aim);
  }
  platform::Ref<platform::GameObject>& otherGroup = topDownView ? camerasGroup : topDownCamerasGroup;
  if (otherGroup) otherGroup->SetActive(false);
}

void CameraController::StopFollowingTarget() {
  for (auto& camera : CamerasInUse()) {
    if (camera) camera->follow = nullptr;
  }
}

// Only the length of each set is checked here, not its slots, so the other methods test each
// camera before use.
void CameraController::Validate(const platform::FieldCheck& check) const {
  for (const auto& [name, set] : {std::pair{"cameras", &cameras}, std::pair{"topDownCameras", &topDownCameras}}) {
    if (set->size() < static_cast<std::size_t>(Cameras::Count)) {
      check.Fail(name, fmt::format("expected the {} cameras the game asks for (chase, unused, touch-down, start, "
                                   "run start), not {}", Cameras::Count, set->size()));
    }
  }
}

void CameraController::ChangeCamera(int id) {
  // The ship repeats its request every physics step, so the line is formatted into a
  // buffer on the stack: a request costs no heap allocation.
  std::array<char, 48> line;
  const auto written = fmt::format_to_n(line.data(), line.size(), "================== change cam = {}", id);
  platform::Log::Info(std::string_view(line.data(), static_cast<std::size_t>(written.out - line.data())));
  // Recorded before the checks below, so refused requests count too.
  lastRequest_ = {id, lastRequest_.count + 1};
  // A request made during a blend is dropped, not queued; as currentCamera is unchanged, the same
  // request can succeed when repeated after the blend.
  if (id == currentCamera || (brain && brain->IsBlending())) return;
  auto& set = CamerasInUse();
  // An index outside the set would select nothing; the cameras are left as they are.
  if (id < 0 || static_cast<std::size_t>(id) >= set.size()) return;
  // Dropping every priority first leaves at most one camera of the set at 1: in a set of five,
  // going from 0 to 3 gives 0, 0, 0, 1, 0.
  for (auto& camera : set) {
    if (camera) camera->priority = kUnselectedPriority;
  }
  if (set[static_cast<std::size_t>(id)]) set[static_cast<std::size_t>(id)]->priority = kSelectedPriority;
  currentCamera = id;
  platform::Log::Info(fmt::format("========> change id camera{}", id));
}

void CameraController::TurnCameraOnOff(int id, bool isOn) {
  if (id < 0 || static_cast<std::size_t>(id) >= cameras.size()) return;
  if (auto& camera = cameras[static_cast<std::size_t>(id)]; camera) {
    camera->gameObject().SetActive(isOn);
  }
}

void CameraController::ChangeCameraBlendTime(float blendTime) {
  if (brain) brain->defaultBlendTime = blendTime;
}

void CameraController::ShowSceneCamera(bool show, platform::Vector3 position,
                                       platform::Vector3 rotation) {
  if (!sceneCamera) return;
  if (!show) {
    sceneCamera->priority = kUnselectedPriority;
    return;
  }
  platform::Transform& place = sceneCamera->transform();
  place.SetPosition(position);
  place.SetEulerAngles(rotation);
  sceneCamera->priority = kSceneCameraShownPriority;
}

void CameraController::SetSkyBox(const platform::SkyMaterial* material) {
  if (!skyBox) return;
  if (material == nullptr) {
    skyBox->SetEnabled(false);
    return;
  }
  skyBox->SetEnabled(true);
  skyBox->material = *material;
}

void CameraController::PlayParticleWin() {
  if (parWin) parWin->Play();
}

// Stops the effect that PlayParticleWin starts.
void CameraController::EnableParticle() {
  if (parWin) parWin->Stop();
}

}  // namespace velkor
