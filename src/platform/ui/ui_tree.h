#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace velkor::platform {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

// A shown user-interface object of this frame; `canvas` is the root canvas it is
// drawn on.
struct UiElement {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UiRect rect;                  // canvas units: where it lays out and takes pointers
  Graphic* graphic = nullptr;   // its first enabled graphic, if any
  // Where it is drawn: `rect` shrunk about a pressed widget's centre (this object or
  // an ancestor), and the factor it was shrunk by, for text and borders.
  UiRect shownRect;
  float shownScale = 1.0f;
};

// The shown user interface, in drawing order (canvases by sort order, each depth
// first), rebuilt before input is routed and before drawing. Rebuilding fits the
// canvases to the window, runs the layout groups and gives the widgets their tints.
// Pointers in it are valid until objects are next destroyed.
class UiTree {
 public:
  void Rebuild(Vector2 screenPixels);

  const std::vector<UiElement>& elements() const { return elements_; }
  // Enabled widgets in drawing order.
  const std::vector<Selectable*>& selectables() const { return selectables_; }
  // The object of the topmost graphic under the window point that takes pointer
  // input; nullptr when there is none.
  GameObject* Raycast(Vector2 screenPoint) const;

 private:
  // Maps layout rectangles to drawn ones: p × factor + offset.
  struct PressTransform {
    Vector2 offset{0.0f};
    float factor = 1.0f;
    Vector2 Apply(Vector2 point) const { return point * factor + offset; }
  };

  void Walk(GameObject& object, const Canvas& canvas, const UiRect& parentRect, PressTransform press);

  std::vector<UiElement> elements_;
  std::vector<Selectable*> selectables_;
};

}  // namespace velkor::platform
