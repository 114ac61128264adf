#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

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

bool Canvas::isRoot() const {
  const GameObject* parent = gameObject().parent();
  return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::Fit(Vector2 screenPixels) {
  const Vector2 ratios = screenPixels / referenceResolution;
  if (screenMatchMode == ScreenMatchMode::Expand) {
    scale_ = std::min(ratios.x, ratios.y);
  } else {
    scale_ = std::exp2(Lerp(std::log2(ratios.x), std::log2(ratios.y), matchWidthOrHeight));
  }
  size_ = screenPixels / scale_;
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> order = EnabledCanvases();
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return order;
}

}  // namespace velkor::platform
