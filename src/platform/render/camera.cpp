/*
 * Finds the main camera by scanning the enabled list; the strict comparison keeps the earlier one
 * on equal depths.
 */
#include "platform/render/camera.h"

namespace velkor::platform {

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
