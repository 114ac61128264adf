#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace velkor::platform {

class Canvas;

// The rectangle of a user-interface object inside its parent's rectangle (or the
// canvas's). Anchors are fractions of the parent's rectangle; with equal anchors the
// size is `sizeDelta`, otherwise `sizeDelta` is added to the anchored span. The pivot
// is the point of the own rectangle that `anchoredPosition` places, as fractions.
// Units are canvas units, y up.
class RectTransform : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::RectTransform";

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
  }

  // The rectangle within a parent rectangle.
  UiRect RectIn(const UiRect& parent) const;
  // The rectangle on its canvas, from the current fields of this object and its
  // ancestors (an object outside any canvas is placed in a 1920 × 1080 one).
  UiRect Rect() const;
  Vector2 size() const { return Rect().size; }
  // The pivot's position on the canvas, in canvas units: where moving labels fly.
  Vector2 WorldPosition() const;
  // Moves the rectangle so its pivot lands on `position`, keeping its anchors.
  void SetWorldPosition(Vector2 position);
  // The width and height along the anchors: sets `sizeDelta` for equal anchors.
  void SetSize(Vector2 size);

  // The canvas it is drawn on: the outermost one on this object or an ancestor;
  // nullptr when none.
  Canvas* canvas() const;

 private:
  UiRect ParentRect() const;
};

}  // namespace velkor::platform
