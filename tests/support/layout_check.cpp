/*
 * Records the rectangles of a user interface's visible graphics once, then reports layout problems
 * as lines naming object paths; an empty list means none were found. The tree must be laid out
 * before the check is made, and its objects must outlive it, because the record holds plain
 * pointers to them. The overlap check walks the live object hierarchy and looks each object up in
 * that record.
 */
#include "support/layout_check.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tree.h"

namespace velkor::testing {
namespace {

using platform::GameObject;

// Edges that touch, or cross by no more than this, are not reported, which absorbs rounding in the
// layout.
constexpr float kSlack = 0.01f;

// The shared length on an axis is the smaller max less the larger min: spans 0 to 10 and 8 to 20
// share 2, while a gap gives a negative number. Both axes must share more than the slack.
bool Intersect(const platform::UiRect& a, const platform::UiRect& b) {
  return std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y) > kSlack;
}

std::string PathOf(const GameObject& object) {
  return object.parent() == nullptr ? object.name() : PathOf(*object.parent()) + "/" + object.name();
}

}  // namespace

LayoutCheck::LayoutCheck(const platform::UiTree& tree) {
  for (const platform::UiElement& element : tree.elements()) {
    // Fully transparent or empty graphics cannot be seen, so they can neither stick out nor
    // overlap.
    if (element.graphic == nullptr || element.graphic->DrawColor().a <= 0.0f) continue;
    if (element.rect.size.x <= 0.0f || element.rect.size.y <= 0.0f) continue;
    drawn_.emplace(element.object, element.rect);
    canvasSize_ = element.canvas->rootRect().size;
  }
}

std::vector<std::string> LayoutCheck::OffScreen() const {
  std::vector<std::string> problems;
  for (const auto& [object, rect] : drawn_) {
    if (rect.min.x < -kSlack || rect.min.y < -kSlack || rect.max().x > canvasSize_.x + kSlack ||
        rect.max().y > canvasSize_.y + kSlack) {
      problems.push_back(PathOf(*object) + " is off screen");
    }
  }
  return problems;
}

std::vector<std::string> LayoutCheck::Overlaps(const GameObject& object) const {
  std::vector<std::string> problems;
  // Stops the descent into a widget's parts; its graphics are still compared with its siblings' by
  // the call for its parent.
  if (object.GetComponent<platform::Selectable>() != nullptr) return problems;
  std::vector<const GameObject*> children;
  for (int i = 0; i < object.childCount(); ++i) {
    if (object.GetChild(i).activeSelf()) children.push_back(&object.GetChild(i));
  }
  for (std::size_t a = 0; a < children.size(); ++a) {
    // Starting after a compares each pair once: three children give 0-1, 0-2 and 1-2.
    for (std::size_t b = a + 1; b < children.size(); ++b) {
      for (const auto& [first, firstRect] : GraphicsUnder(*children[a])) {
        for (const auto& [second, secondRect] : GraphicsUnder(*children[b])) {
          if (Intersect(firstRect, secondRect)) problems.push_back(PathOf(*first) + " overlaps " + PathOf(*second));
        }
      }
    }
  }
  // Two graphics are compared just at their nearest common ancestor, so going down the tree does
  // not report a pair twice.
  for (const GameObject* child : children) {
    for (std::string& problem : Overlaps(*child)) problems.push_back(std::move(problem));
  }
  return problems;
}

std::vector<std::pair<const GameObject*, platform::UiRect>> LayoutCheck::GraphicsUnder(const GameObject& object) const {
  std::vector<std::pair<const GameObject*, platform::UiRect>> found;
  // An object that draws nothing adds no entry, but its children are still searched.
  if (const auto drawn = drawn_.find(&object); drawn != drawn_.end()) found.emplace_back(&object, drawn->second);
  for (int i = 0; i < object.childCount(); ++i) {
    if (!object.GetChild(i).activeSelf()) continue;
    for (const auto& entry : GraphicsUnder(object.GetChild(i))) found.push_back(entry);
  }
  return found;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

}  // namespace velkor::testing
