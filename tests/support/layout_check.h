#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace velkor {
namespace platform {
class GameObject;
class UiTree;
}  // namespace platform

namespace testing {

// The shown graphics of a laid-out user interface, to check that it fits its screen.
class LayoutCheck {
 public:
  explicit LayoutCheck(const platform::UiTree& tree);

  // Every drawn graphic inside the canvas.
  std::vector<std::string> OffScreen() const;

  // Siblings' graphics (each with its whole subtree) never overlap; children lie on
  // their parent. A widget's own parts (a slider's handle on its fill, a card's
  // padlock on its icon) are its design, so the parts of a selectable are not compared.
  std::vector<std::string> Overlaps(const platform::GameObject& object) const;

  int drawnCount() const { return static_cast<int>(drawn_.size()); }

 private:
  std::vector<std::pair<const platform::GameObject*, platform::UiRect>> GraphicsUnder(
      const platform::GameObject& object) const;

  std::map<const platform::GameObject*, platform::UiRect> drawn_;
  platform::Vector2 canvasSize_{0.0f};
};

// The lines joined, one a line, for a readable failure.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace testing
}  // namespace velkor
