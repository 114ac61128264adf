#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"

namespace velkor::platform {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

// Places the active children of its object (those with a RectTransform) in a list
// inside its rectangle, less the padding; the block of children sits at
// `childAlignment`. Children get top-left anchors; the layout runs every frame
// before drawing and pointer input.
class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside the object's rectangle (canvas units).
  void Arrange(const UiRect& ownRect);
  void Arrange();

 protected:
  template <class V>
  void LayoutFields(V& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
  }

  // Given each child's own size, sets the size it gets and the offset of its top-left
  // corner from the content area's top-left (x right, y down); returns the size of
  // the whole block.
  virtual Vector2 Place(Vector2 area, std::vector<Vector2>& sizes,
                        std::vector<Vector2>& offsets) const = 0;
};

// A row (horizontal) or a column (vertical) with `spacing` between children. Across
// the list, children narrower than the widest sit as `childAlignment` says (a
// centred column centres each child). With `childControlSize` each child is
// stretched across the row's height or the column's width.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlSize = false;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

  template <class V>
  void LinearFields(V& v) {
    LayoutFields(v);
    v("spacing", spacing);
    v("childControlSize", childControlSize);
  }

  Vector2 Place(Vector2 area, std::vector<Vector2>& sizes,
                std::vector<Vector2>& offsets) const override;

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::VerticalLayoutGroup";
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
  template <class V>
  void Fields(V& v) {
    LinearFields(v);
  }
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::HorizontalLayoutGroup";
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
  template <class V>
  void Fields(V& v) {
    LinearFields(v);
  }
};

// Cells of `cellSize` in rows from the top left; `constraintCount` columns, or as
// many as fit the width when 0.
class GridLayoutGroup : public LayoutGroup {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::GridLayoutGroup";

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  int constraintCount = 0;

  template <class V>
  void Fields(V& v) {
    LayoutFields(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("constraintCount", constraintCount);
  }

 protected:
  Vector2 Place(Vector2 area, std::vector<Vector2>& sizes,
                std::vector<Vector2>& offsets) const override;
};

}  // namespace velkor::platform
