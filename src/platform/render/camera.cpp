/*
 * Widens the vertical field of view on upright pictures and picks the main camera from a shared
 * list.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace velkor::platform {
namespace {

constexpr float kLandscapeAspect = 16.0f / 9.0f;
constexpr float kWidestVertical = 160.0f;

}  // namespace

float Camera::VerticalFieldOfView(float aspect) const {
  if (!(aspect > 0.0f) || aspect >= 1.0f) return fieldOfView;
  // At 60° and 9:16, tan 30° × 16/9 gives 1.026 across; divided by 0.5625 that is 1.825, about
  // 122.6° vertically.
  const float across = std::tan(0.5f * glm::radians(fieldOfView)) * std::min(1.0f / aspect, kLandscapeAspect);
  return std::min(glm::degrees(2.0f * std::atan(across / aspect)), kWidestVertical);
}

EnabledList<Camera>& Camera::Enabled() {
  static EnabledList<Camera> list;
  return list;
}

Camera* Camera::Main() {
  Camera* main = nullptr;
  for (Camera* camera : Enabled().items()) {
    if (main == nullptr || camera->depth > main->depth) main = camera;
  }
  return main;
}

}  // namespace velkor::platform
