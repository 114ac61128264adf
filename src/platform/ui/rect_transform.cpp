/*
 * Turns anchors, pivot, offset and size into rectangles in canvas units, and turns wanted
 * positions and sizes back into those fields. Reading goes up the hierarchy: Rect asks ParentRect,
 * which asks the parent's Rect, until a root canvas or an object without a parent ends the climb.
 * Nothing is cached here, so a changed ancestor shows in the next read. The setters measure
 * against the current parent rectangle and then store plain fields.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_roles.h"

namespace velkor::platform {

namespace {

struct AnchorPlacement {
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 pivot;
};

// The anchors and pivot of each named anchor, in the order of RectAnchor after None.
constexpr AnchorPlacement kPlacements[] = {
    {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}},  // TopLeft
    {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}},  // Top
    {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},  // TopRight
    {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}},  // Left
    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},  // Center
    {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}},  // Right
    {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},  // BottomLeft
    {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}},  // Bottom
    {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}},  // BottomRight
    {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}},  // TopEdge
    {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}},  // BottomEdge
    {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}},  // LeftEdge
    {{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}},  // RightEdge
    {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}},  // Fill
};

// Found by the components' kept roles rather than a dynamic_cast per component:
// rectangles are worked out up the parents on every read.
const RectTransform* RectTransformOf(const GameObject& object) {
  // The cast is unchecked, so this role slot must hold nothing but RectTransforms.
  return static_cast<const RectTransform*>(FirstWithRole(object, &UiRoles::rectTransform));
}

Canvas* CanvasOf(const GameObject& object) { return static_cast<Canvas*>(FirstWithRole(object, &UiRoles::canvas)); }

}  // namespace

void RectTransform::SetAnchor(RectAnchor anchor) {
  if (anchor == RectAnchor::None) return;
  // None takes value 0 but has no row, hence the −1: TopLeft (1) reads row 0 and Fill (14) row 13.
  // The enum and the table must change together.
  const AnchorPlacement& placement = kPlacements[static_cast<int>(anchor) - 1];
  anchorMin = placement.anchorMin;
  anchorMax = placement.anchorMax;
  pivot = placement.pivot;
  for (int axis = 0; axis < 2; ++axis) {
    if (anchorMin[axis] != anchorMax[axis]) sizeDelta[axis] = 0.0f;
  }
}

// Example on one axis: a parent from 0 to 400, anchors 0 and 1, pivot 0.5, sizeDelta −20 and scale
// 0.5 give a size of (400 − 20) × 0.5 = 190. With no offset the pivot stands at 200, so the
// rectangle starts at 200 − 95 = 105.
UiRect RectTransform::RectIn(const UiRect& parent) const {
  const Vector2 anchorSpan = parent.size * (anchorMax - anchorMin);
  const Vector3 scale = transform().localScale();
  const Vector2 size = (anchorSpan + sizeDelta) * Vector2(scale.x, scale.y);
  const Vector2 anchorPoint = parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vector2 pivotPosition = anchorPoint + anchoredPosition;
  return UiRect{pivotPosition - size * pivot, size};
}

UiRect RectTransform::ParentRect() const {
  const GameObject* parent = gameObject().parent();
  if (parent == nullptr) return UiRect{{0.0f, 0.0f}, Canvas::kReferenceSize};
  if (const auto* parentRect = RectTransformOf(*parent); parentRect != nullptr) return parentRect->Rect();
  const Canvas* root = canvas();
  return root != nullptr ? root->rootRect() : UiRect{{0.0f, 0.0f}, Canvas::kReferenceSize};
}

UiRect RectTransform::Rect() const {
  // A root canvas takes its rectangle from the canvas and ignores its own anchors; this also ends
  // the recursion through the parents.
  if (const Canvas* own = CanvasOf(gameObject()); own != nullptr && own->isRoot()) return own->rootRect();
  return RectIn(ParentRect());
}

Vector2 RectTransform::WorldPosition() const {
  const UiRect rect = Rect();
  return rect.min + rect.size * pivot;
}

void RectTransform::SetWorldPosition(Vector2 position) {
  // Adding the difference is enough because anchoredPosition shifts the pivot one for one,
  // whatever the anchors and scale.
  anchoredPosition += position - WorldPosition();
}

void RectTransform::SetLocalPosition(Vector2 position) {
  const GameObject* parent = gameObject().parent();
  const RectTransform* parentRect = parent != nullptr ? RectTransformOf(*parent) : nullptr;
  const Vector2 origin = parentRect != nullptr ? parentRect->WorldPosition() : ParentRect().center();
  SetWorldPosition(origin + position);
}

void RectTransform::SetSize(Vector2 size) {
  // Solves RectIn's size for sizeDelta, before local scale: a width of 280 in a fully spanned
  // parent of 300 stores −20. A later change of the parent's size still stretches the result.
  sizeDelta = size - ParentRect().size * (anchorMax - anchorMin);
}

Canvas* RectTransform::canvas() const {
  Canvas* outermost = nullptr;
  for (const GameObject* at = &gameObject(); at != nullptr; at = at->parent()) {
    // No early exit: a canvas further up replaces one found lower down.
    if (Canvas* found = CanvasOf(*at); found != nullptr) outermost = found;
  }
  return outermost;
}

}  // namespace velkor::platform
