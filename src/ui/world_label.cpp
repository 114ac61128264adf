/*
 * Projects a world point through the main camera into canvas units and each LateUpdate moves the
 * label there, or hides it when OnCanvas gives nothing.
 */
#include "ui/world_label.h"

#include <cmath>
#include <optional>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace velkor {
namespace {

// Where a world point shows on a canvas seen through the camera, in canvas units
// (y up); nothing for a point at or behind the near plane.
std::optional<platform::Vector2> OnCanvas(const platform::Camera& camera, const platform::Canvas& canvas,
                                          platform::Vector3 point) {
  const platform::Vector3 seen = camera.transform().InverseTransformPoint(point);
  if (seen.z <= camera.nearClip) return std::nullopt;
  const platform::Vector2 size = canvas.rootRect().size;
  // Half the height seen at that depth, the field of view going from degrees to radians. With 90
  // degrees, depth 10 and a 200 by 100 canvas it is 10 and the half width 20, so a point 10 to the
  // right and level lands at (150, 50).
  const float halfHeight = seen.z * std::tan(0.5f * camera.VerticalFieldOfView(size.x / size.y) * 0.0174532925f);
  const float halfWidth = halfHeight * size.x / size.y;
  return platform::Vector2((0.5f + 0.5f * seen.x / halfWidth) * size.x, (0.5f + 0.5f * seen.y / halfHeight) * size.y);
}

}  // namespace

void WorldLabel::LateUpdate() {
  auto* rect = gameObject().GetComponent<platform::RectTransform>();
  auto* text = gameObject().GetComponent<platform::Text>();
  const platform::Camera* camera = platform::Camera::Main();
  const platform::GameObject* object = target.Get();
  if (rect == nullptr || text == nullptr || rect->canvas() == nullptr) return;
  const std::optional<platform::Vector2> at =
      camera != nullptr && object != nullptr
          ? OnCanvas(*camera, *rect->canvas(), object->transform().position() + offset)
          : std::nullopt;
  // Only the Text is switched off, so this update keeps running and can show the label again.
  text->SetEnabled(at.has_value());
  if (at) rect->SetWorldPosition(*at);
}

}  // namespace velkor
