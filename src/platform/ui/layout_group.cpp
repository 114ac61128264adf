/*
 * Lays out child rectangles in two stages: Arrange gathers the active children and their sizes,
 * and the subclass's Place turns these into final sizes and offsets. Arrange then aligns the whole
 * block in the padded area and writes the result into each child's anchors, size and position,
 * overwriting what was there.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"

namespace velkor::platform {

void LayoutGroup::Arrange() {
  if (const auto* own = GetComponent<RectTransform>(); own != nullptr) Arrange(own->Rect());
}

void LayoutGroup::Arrange(const UiRect& ownRect) {
  std::vector<RectTransform*> children;
  const GameObject& object = gameObject();
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.GetChild(i);
    if (!child.activeSelf()) continue;
    if (auto* rect = child.GetComponent<RectTransform>(); rect != nullptr) children.push_back(rect);
  }
  if (children.empty()) return;
  const Vector2 area(ownRect.size.x - padding.left - padding.right,
                     ownRect.size.y - padding.top - padding.bottom);
  std::vector<Vector2> sizes;
  // Sizes are measured before the anchors change below, as a stretched child's size depends on
  // them.
  for (const RectTransform* child : children) sizes.push_back(child->RectIn(ownRect).size);
  std::vector<Vector2> offsets;
  const Vector2 block = Place(area, sizes, offsets);
  // The spare room is shared out by the alignment's fractions: 40 units at 0.5 move the block by
  // 20.
  const Vector2 start = Vector2(padding.left, padding.top) + (area - block) * AnchorFractions(childAlignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const Vector2 topLeft = start + offsets[i];
    child.anchorMin = Vector2(0.0f, 1.0f);
    child.anchorMax = Vector2(0.0f, 1.0f);
    child.sizeDelta = sizes[i];
    // Offsets run down but anchored positions run up, and they place the pivot: a 100 × 40 child
    // at (10, 20) with a central pivot gets (60, -40).
    child.anchoredPosition = Vector2(topLeft.x + child.pivot.x * sizes[i].x,
                                     -topLeft.y - (1.0f - child.pivot.y) * sizes[i].y);
  }
}

Vector2 LinearLayoutGroup::Place(Vector2 area, std::vector<Vector2>& sizes,
                                 std::vector<Vector2>& offsets) const {
  const int along = vertical_ ? 1 : 0;
  const int across = 1 - along;
  float cursor = 0.0f;
  float thickness = 0.0f;
  for (Vector2& size : sizes) {
    // Done before thickness is taken, so stretched children count at their new size.
    if (childControlSize) size[across] = area[across];
    Vector2 offset(0.0f);
    offset[along] = cursor;
    offsets.push_back(offset);
    cursor += size[along] + spacing;
    thickness = std::max(thickness, size[across]);
  }
  // Children thinner than the block sit across it as the alignment says.
  const float alignAcross = AnchorFractions(childAlignment)[across];
  for (std::size_t i = 0; i < sizes.size(); ++i) offsets[i][across] = (thickness - sizes[i][across]) * alignAcross;
  Vector2 block(0.0f);
  // The loop leaves one spacing too many: sizes 30 and 50 with spacing 10 end at 100, for a block
  // of 90. Arrange returns early without children, so there is a last one to trim.
  block[along] = cursor - spacing;
  block[across] = thickness;
  return block;
}

Vector2 GridLayoutGroup::Place(Vector2 area, std::vector<Vector2>& sizes,
                               std::vector<Vector2>& offsets) const {
  int columns = constraintCount;
  if (columns <= 0) {
    // n columns have n - 1 gaps, so one spacing is added to the width first: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. A narrow area still gets one column.
    columns = std::max(1, static_cast<int>(std::floor((area.x + spacing.x) / (cellSize.x + spacing.x))));
  }
  const int count = static_cast<int>(sizes.size());
  // Two children in three columns make a block two cells wide, so alignment acts on what is
  // filled.
  const int usedColumns = std::min(columns, count);
  // Rounds up: 7 children in 3 columns take 3 rows.
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const Vector2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
    offsets.push_back(cell * (cellSize + spacing));
    sizes[static_cast<std::size_t>(i)] = cellSize;
  }
  return Vector2(static_cast<float>(usedColumns), static_cast<float>(rows)) * (cellSize + spacing) - spacing;
}

}  // namespace velkor::platform
