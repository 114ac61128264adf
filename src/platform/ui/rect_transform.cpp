#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace velkor::platform {

UiRect RectTransform::RectIn(const UiRect& parent) const {
  const Vector2 anchorSpan = parent.size * (anchorMax - anchorMin);
  const Vector2 size = anchorSpan + sizeDelta;
  const Vector2 anchorPoint = parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vector2 pivotPosition = anchorPoint + anchoredPosition;
  return UiRect{pivotPosition - size * pivot, size};
}

UiRect RectTransform::ParentRect() const {
  const GameObject* parent = gameObject().parent();
  if (parent == nullptr) return UiRect{{0.0f, 0.0f}, Canvas::kReferenceSize};
  if (const auto* parentRect = parent->GetComponent<RectTransform>(); parentRect != nullptr) {
    return parentRect->Rect();
  }
  const Canvas* root = canvas();
  return root != nullptr ? root->rootRect() : UiRect{{0.0f, 0.0f}, Canvas::kReferenceSize};
}

UiRect RectTransform::Rect() const {
  if (const Canvas* own = GetComponent<Canvas>(); own != nullptr && own->isRoot()) return own->rootRect();
  return RectIn(ParentRect());
}

Vector2 RectTransform::WorldPosition() const {
  const UiRect rect = Rect();
  return rect.min + rect.size * pivot;
}

void RectTransform::SetWorldPosition(Vector2 position) {
  anchoredPosition += position - WorldPosition();
}

void RectTransform::SetSize(Vector2 size) {
  sizeDelta = size - ParentRect().size * (anchorMax - anchorMin);
}

Canvas* RectTransform::canvas() const {
  Canvas* outermost = nullptr;
  for (const GameObject* at = &gameObject(); at != nullptr; at = at->parent()) {
    if (auto* found = at->GetComponent<Canvas>(); found != nullptr) outermost = found;
  }
  return outermost;
}

}  // namespace velkor::platform
