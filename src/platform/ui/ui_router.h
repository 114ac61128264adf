#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_tree.h"

namespace velkor::platform {

class GameObject;
class Selectable;

// Keys that move between the widgets of the shown page (keyboard or gamepad).
enum class NavigationKey { Up, Down, Left, Right, Next, Previous, Submit, Cancel };

// Routes pointers and navigation keys to the widgets. A press goes to the topmost
// object under the pointer that takes pointer input, or the nearest ancestor that
// handles it; the release goes to the same object; a click is a release over the
// object pressed. Each pointer (the mouse, each finger) is tracked on its own.
// Navigation moves the selection among the interactable widgets that are not covered
// by anything else (so a modal panel keeps it to itself).
class UiRouter {
 public:
  static constexpr int kMousePointer = -1;

  // The window size in pixels; positions are window pixels, origin top left.
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
  Vector2 screenSize() const { return screenSize_; }

  void PointerDown(int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  void Navigate(NavigationKey key);
  // Submits the topmost reachable button whose shortcut is `name`, if any.
  void PressShortcut(std::string_view name);

  Selectable* selected() const;
  void Select(Selectable* selectable);

  // Where a shown widget's centre is, in window pixels, after rebuilding the tree;
  // nullopt when the object is not shown. A press there reaches whatever lies on top.
  std::optional<Vector2> ScreenCenterOf(const GameObject& object);

  // The shown user interface as the router last saw it (also what is drawn).
  UiTree& tree() { return tree_; }
  void Rebuild() { tree_.Rebuild(screenSize_); }

 private:
  struct Press {
    int pointerId;
    Ref<GameObject> target;
  };

  // The object under the point that handles pointer input; nullptr when none.
  GameObject* HandlerAt(Vector2 position);
  Press* FindPress(int pointerId);
  // Interactable widgets not covered by anything else, in drawing order.
  std::vector<Selectable*> Reachable();
  Selectable* Neighbour(const std::vector<Selectable*>& candidates, Vector2 direction) const;
  Selectable* Stepped(const std::vector<Selectable*>& candidates, int step) const;
  void Cancel(const std::vector<Selectable*>& candidates);

  Vector2 screenSize_{1920.0f, 1080.0f};
  UiTree tree_;
  std::vector<Press> presses_;
  Ref<Selectable> selected_;
};

}  // namespace velkor::platform
