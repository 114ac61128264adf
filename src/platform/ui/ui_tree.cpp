/*
 * Lays the shown interface out by walking each root canvas depth first, and records what it meets
 * in two flat lists, one of which the hit test reads backwards. An object's rectangle must be
 * known before its children's, so rectangles and the shrinking of pressed widgets are handed down
 * through the recursion.
 */
#include "platform/ui/ui_tree.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_roles.h"

namespace velkor::platform {

void UiTree::Rebuild(Vector2 screenPixels) {
  elements_.clear();
  selectables_.clear();
  for (Canvas* canvas : Canvas::DrawOrder()) {
    // A nested canvas is left to the walk of its root.
    if (!canvas->isRoot()) continue;
    canvas->Fit(screenPixels);
    Walk(canvas->gameObject(), *canvas, canvas->rootRect(), PressTransform{});
  }
  for (const Selectable* selectable : selectables_) selectable->ApplyTint();
}

void UiTree::Walk(GameObject& object, const Canvas& canvas, const UiRect& parentRect, PressTransform press) {
  const auto& components = object.components();
  UiRect rect = parentRect;
  if (&object == &canvas.gameObject()) {
    rect = canvas.rootRect();
  } else {
    if (const Component* own = FirstWithRole(object, &UiRoles::rectTransform); own != nullptr) {
      rect = static_cast<const RectTransform*>(own)->RectIn(parentRect);
    }
  }
  UiElement element;
  element.object = &object;
  element.canvas = &canvas;
  element.rect = rect;
  LayoutGroup* layout = nullptr;
  for (const auto& component : components) {
    if (!component->enabled()) continue;
    Component* raw = component.get();
    const UiRoles roles = UiRolesOf(*raw);
    if (element.graphic == nullptr && roles.graphic) element.graphic = static_cast<Graphic*>(raw);
    if (roles.selectable) {
      auto* selectable = static_cast<Selectable*>(raw);
      selectables_.push_back(selectable);
      if (selectable->isPressed() && selectable->pressedScale != 1.0f) {
        const float shrink = selectable->pressedScale;
        // Shrinks about the centre, inside any shrinking by ancestors: with centre 100 and scale
        // 0.9, a point at 50 goes to 50 × 0.9 + 10 = 55, and 100 stays put.
        press = PressTransform{press.Apply(rect.center() * (1.0f - shrink)), press.factor * shrink};
      }
    }
    if (layout == nullptr && roles.layoutGroup) layout = static_cast<LayoutGroup*>(raw);
  }
  element.shownRect = UiRect{press.Apply(rect.min), rect.size * press.factor};
  element.shownScale = press.factor;
  elements_.push_back(element);
  // Must run before the children are walked, as their rectangles are read there.
  if (layout != nullptr) layout->Arrange(rect);
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.GetChild(i);
    if (!child.activeSelf()) continue;
    Walk(child, canvas, rect, press);
  }
}

GameObject* UiTree::Raycast(Vector2 screenPoint) const {
  for (auto at = elements_.rbegin(); at != elements_.rend(); ++at) {
    if (at->graphic == nullptr || !at->graphic->raycastTarget) continue;
    // Tests `rect`, not `shownRect`, so a button shrunk by a press does not slip from under a
    // pointer at its edge.
    if (at->rect.Contains(ToCanvasPoint(*at->canvas, screenPoint))) return at->object;
  }
  return nullptr;
}

}  // namespace velkor::platform
