#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace velkor::platform {

class Canvas;

// Where a rectangle holds on to its parent: a corner, the middle of an edge or the
// centre (the anchor and the pivot both at that point, so `anchoredPosition` is the
// offset between the two matching points), the full length of an edge, or the whole
// parent (`Fill`). `None` leaves the anchors and the pivot as they are.
enum class RectAnchor {
  None,
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  TopEdge,
  BottomEdge,
  LeftEdge,
  RightEdge,
  Fill,
};

template <>
struct EnumMembers<RectAnchor> {
  static constexpr std::array<std::pair<RectAnchor, std::string_view>, 15> values{{
      {RectAnchor::None, "None"},
      {RectAnchor::TopLeft, "TopLeft"},
      {RectAnchor::Top, "Top"},
      {RectAnchor::TopRight, "TopRight"},
      {RectAnchor::Left, "Left"},
      {RectAnchor::Center, "Center"},
      {RectAnchor::Right, "Right"},
      {RectAnchor::BottomLeft, "BottomLeft"},
      {RectAnchor::Bottom, "Bottom"},
      {RectAnchor::BottomRight, "BottomRight"},
      {RectAnchor::TopEdge, "TopEdge"},
      {RectAnchor::BottomEdge, "BottomEdge"},
      {RectAnchor::LeftEdge, "LeftEdge"},
      {RectAnchor::RightEdge, "RightEdge"},
      {RectAnchor::Fill, "Fill"},
  }};
};

// The rectangle of a user-interface object inside its parent's rectangle (or the
// canvas's). Anchors are fractions of the parent's rectangle; with equal anchors the
// size is `sizeDelta`, otherwise `sizeDelta` is added to the anchored span. The pivot
// is the point of the own rectangle that `anchoredPosition` places, as fractions.
// The object's local scale (x, y) scales the rectangle about its pivot; children lie
// in the scaled rectangle, and text keeps its font size. Units are canvas units, y up.
class RectTransform : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::RectTransform";

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Authored as "anchor" before the other fields: the named anchor is applied as it
  // is read, so keys of the same entry that follow it (a pivot, a size) refine it.
  template <class V>
  void Fields(V& v) {
    v("anchor", authoredAnchor_);
    SetAnchor(std::exchange(authoredAnchor_, RectAnchor::None));
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
  }

  // Sets the anchors and the pivot to the named place; a stretched axis gets the
  // parent's full length (its `sizeDelta` becomes 0).
  void SetAnchor(RectAnchor anchor);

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
  // Moves the rectangle so its pivot lies `position` from its parent's pivot (the
  // centre of the parent's rectangle when the parent has no RectTransform).
  void SetLocalPosition(Vector2 position);
  // The width and height along the anchors: sets `sizeDelta` for equal anchors.
  void SetSize(Vector2 size);

  // The canvas it is drawn on: the outermost one on this object or an ancestor;
  // nullptr when none.
  Canvas* canvas() const;

 private:
  UiRect ParentRect() const;

  RectAnchor authoredAnchor_ = RectAnchor::None;
};

}  // namespace velkor::platform
