/*
 * Scales canvases to the window and keeps a shared list of the enabled ones, which enabling and
 * disabling update and DrawOrder copies and sorts.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/game_object.h"

namespace velkor::platform {

namespace {

std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

// The search starts at the parent, since from its own object the canvas would find itself.
bool Canvas::isRoot() const {
  const GameObject* parent = gameObject().parent();
  return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::Fit(Vector2 screenPixels) {
  if (screenMatchMode == ScreenMatchMode::Expand) {
    // A 1080 × 1920 window against a 1920 × 1080 reference is turned, so both ratios are 1 rather
    // than 0.5625 and 1.78.
    const bool turned = (screenPixels.x < screenPixels.y) != (referenceResolution.x < referenceResolution.y);
    const Vector2 reference = turned ? Vector2(referenceResolution.y, referenceResolution.x) : referenceResolution;
    const Vector2 ratios = screenPixels / reference;
    scale_ = std::min(ratios.x, ratios.y);
  } else {
    const Vector2 ratios = screenPixels / referenceResolution;
    // Ratios 2 and 0.5 blended halfway give logarithms 1 and -1, so scale 1, where a plain mean
    // gives 1.25.
    scale_ = std::exp2(Lerp(std::log2(ratios.x), std::log2(ratios.y), matchWidthOrHeight));
  }
  size_ = screenPixels / scale_;
}

const std::vector<Canvas*>& Canvas::DrawOrder() {
  // Canvases are few: an insertion sort keeps the enable order among equal sort
  // orders, as a stable sort would, without the buffer a stable sort allocates.
  static std::vector<Canvas*> order;
  order = EnabledCanvases();
  for (std::size_t i = 1; i < order.size(); ++i) {
    for (std::size_t j = i; j > 0 && order[j]->sortOrder < order[j - 1]->sortOrder; --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
  return order;
}

}  // namespace velkor::platform
