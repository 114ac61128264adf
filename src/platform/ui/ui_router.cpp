/*
 * Turns pointer events and navigation keys into calls on the handlers and widgets of the shown
 * interface. A pointer going down rebuilds the tree, finds the object that takes it and stores it
 * in a press entry; moves and the release then use that entry, wherever the pointer is by then.
 * Keys first collect the reachable widgets, then submit, adjust or change the one selection.
 * Pressed and selected objects are held through Ref, since they may be destroyed between events.
 */
#include "platform/ui/ui_router.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/selectable.h"

namespace velkor::platform {

namespace {

bool HandlesPointer(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& component) {
    return component->enabled() && dynamic_cast<PointerHandler*>(component.get()) != nullptr;
  });
}

template <class Event>
void SendToHandlers(GameObject& object, Event send) {
  // The handlers are gathered before the first call because a handler may add or remove
  // components, which would upset a loop over the live list. Each Ref is looked up just before its
  // call, so a component destroyed by an earlier handler is skipped.
  std::vector<Ref<Component>> handlers;
  for (const auto& component : object.components()) {
    if (component->enabled() && dynamic_cast<PointerHandler*>(component.get()) != nullptr) {
      handlers.emplace_back(component.get());
    }
  }
  for (const Ref<Component>& handler : handlers) {
    if (Component* live = handler.Get(); live != nullptr) send(*dynamic_cast<PointerHandler*>(live));
  }
}

bool IsAncestorOrSelf(const GameObject& ancestor, const GameObject* object) {
  for (; object != nullptr; object = object->parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

Vector2 ScreenCenter(const Selectable& selectable, const UiTree& tree) {
  for (const UiElement& element : tree.elements()) {
    if (element.object == &selectable.gameObject()) {
      return ToScreenPoint(*element.canvas, element.rect.center());
    }
  }
  return Vector2(0.0f);
}

}  // namespace

std::optional<Vector2> UiRouter::ScreenCenterOf(const GameObject& object) {
  Rebuild();
  for (const UiElement& element : tree_.elements()) {
    if (element.object == &object) return ToScreenPoint(*element.canvas, element.rect.center());
  }
  return std::nullopt;
}

GameObject* UiRouter::HandlerAt(Vector2 position) {
  for (GameObject* at = tree_.Raycast(position); at != nullptr; at = at->parent()) {
    if (HandlesPointer(*at)) return at;
  }
  return nullptr;
}

UiRouter::Press* UiRouter::FindPress(int pointerId) {
  const auto found = std::find_if(presses_.begin(), presses_.end(),
                                  [pointerId](const Press& press) { return press.pointerId == pointerId; });
  return found != presses_.end() ? &*found : nullptr;
}

void UiRouter::PointerDown(int pointerId, Vector2 position) {
  if (FindPress(pointerId) != nullptr) return;
  Rebuild();
  GameObject* target = HandlerAt(position);
  // Stored even when nothing was hit, so that dragging from empty space onto a widget and
  // releasing there is no click on it.
  presses_.push_back(Press{pointerId, target});
  if (target == nullptr) return;
  if (auto* selectable = target->GetComponent<Selectable>(); selectable != nullptr && selectable->IsInteractable()) {
    Select(selectable);
  }
  const PointerEventData event{pointerId, position};
  SendToHandlers(*target, [&event](PointerHandler& handler) { handler.HandlePointerDown(event); });
}

void UiRouter::PointerMove(int pointerId, Vector2 position) {
  const Press* press = FindPress(pointerId);
  if (press == nullptr) return;
  GameObject* target = press->target.Get();
  if (target == nullptr) return;
  const PointerEventData event{pointerId, position};
  SendToHandlers(*target, [&event](PointerHandler& handler) { handler.HandleDrag(event); });
}

void UiRouter::PointerUp(int pointerId, Vector2 position) {
  Press* press = FindPress(pointerId);
  if (press == nullptr) return;
  // The target is copied out and the entry erased before any handler runs: the erase makes `press`
  // invalid, and a handler that calls back into the router finds this pointer already released.
  const Ref<GameObject> pressed = press->target;
  std::erase_if(presses_, [pointerId](const Press& entry) { return entry.pointerId == pointerId; });
  GameObject* target = pressed.Get();
  if (target == nullptr) return;
  const PointerEventData event{pointerId, position};
  SendToHandlers(*target, [&event](PointerHandler& handler) { handler.HandlePointerUp(event); });
  // The release handlers may have moved, hidden or destroyed things, so the tree is rebuilt and
  // the target looked up again before the click is decided.
  Rebuild();
  if (pressed.Get() == nullptr || HandlerAt(position) != pressed.Get()) return;
  SendToHandlers(*pressed.Get(), [&event](PointerHandler& handler) { handler.HandlePointerClick(event); });
}

Selectable* UiRouter::selected() const { return selected_.Get(); }

void UiRouter::Select(Selectable* selectable) {
  if (Selectable* previous = selected_.Get(); previous != nullptr) previous->SetSelected(false);
  selected_ = selectable;
  if (selectable != nullptr) selectable->SetSelected(true);
}

std::vector<Selectable*> UiRouter::Reachable() {
  Rebuild();
  std::vector<Selectable*> reachable;
  for (Selectable* selectable : tree_.selectables()) {
    if (!selectable->IsInteractable()) continue;
    // A widget counts as covered when the topmost hit at its centre is neither itself nor inside
    // it; a hit on a button's own label still counts as the button.
    const GameObject* hit = tree_.Raycast(ScreenCenter(*selectable, tree_));
    if (IsAncestorOrSelf(selectable->gameObject(), hit)) reachable.push_back(selectable);
  }
  return reachable;
}

void UiRouter::Navigate(NavigationKey key) {
  const std::vector<Selectable*> candidates = Reachable();
  if (candidates.empty()) return;
  Selectable* current = selected_.Get();
  // With no selection `current` is null, which is not among the candidates, so it takes the same
  // path as a covered or disabled selection.
  const bool currentReachable = std::find(candidates.begin(), candidates.end(), current) != candidates.end();
  if (key == NavigationKey::Cancel) {
    Cancel(candidates);
    return;
  }
  if (!currentReachable) {
    if (key != NavigationKey::Submit) Select(candidates.front());
    return;
  }
  switch (key) {
    case NavigationKey::Submit:
      current->Submit();
      return;
    case NavigationKey::Next:
      Select(Stepped(candidates, 1));
      return;
    case NavigationKey::Previous:
      Select(Stepped(candidates, -1));
      return;
    case NavigationKey::Left:
    case NavigationKey::Right:
      // A widget that uses the adjustment returns true and keeps the key; otherwise Left and Right
      // move the selection as Up and Down do.
      if (current->Adjust(key == NavigationKey::Left ? -1 : 1)) return;
      break;
    default:
      break;
  }
  // Window pixels count downwards, so Up is negative y.
  const Vector2 direction = key == NavigationKey::Up     ? Vector2(0.0f, -1.0f)
                            : key == NavigationKey::Down ? Vector2(0.0f, 1.0f)
                            : key == NavigationKey::Left ? Vector2(-1.0f, 0.0f)
                                                         : Vector2(1.0f, 0.0f);
  if (Selectable* next = Neighbour(candidates, direction); next != nullptr) Select(next);
}

Selectable* UiRouter::Neighbour(const std::vector<Selectable*>& candidates, Vector2 direction) const {
  const Vector2 from = ScreenCenter(*selected_.Get(), tree_);
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* candidate : candidates) {
    if (candidate == selected_.Get()) continue;
    const Vector2 offset = ScreenCenter(*candidate, tree_) - from;
    const float along = glm::dot(direction, offset);
    // Drops widgets level with the selection or behind it, which also keeps a zero offset out of
    // the divisions below.
    if (along <= 0.0f) continue;
    // Prefer near widgets straight ahead: the cosine over the squared distance.
    const float score = along / glm::dot(offset, offset) / glm::length(offset);
    // Going right, an offset of (100, 0) scores 100 / 10000 / 100 = 0.0001 and (100, 100) about
    // 0.000035, so the first wins. On a tie the widget drawn earlier stays.
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

Selectable* UiRouter::Stepped(const std::vector<Selectable*>& candidates, int step) const {
  const auto at = std::find(candidates.begin(), candidates.end(), selected_.Get());
  const int count = static_cast<int>(candidates.size());
  const int index = static_cast<int>(at - candidates.begin());
  // Adding the count keeps the remainder from being negative: from index 0 of 3, a step of -1
  // gives (-1 + 3) % 3 = 2, the last widget.
  return candidates[static_cast<std::size_t>(((index + step) % count + count) % count)];
}

void UiRouter::PressShortcut(std::string_view name) {
  const std::vector<Selectable*> candidates = Reachable();
  // Runs backwards through the drawing order, so the button drawn last wins when several share a
  // shortcut.
  for (auto at = candidates.rbegin(); at != candidates.rend(); ++at) {
    auto* button = dynamic_cast<Button*>(*at);
    if (button != nullptr && button->shortcut == name) {
      button->Submit();
      return;
    }
  }
}

void UiRouter::Cancel(const std::vector<Selectable*>& candidates) {
  for (auto at = candidates.rbegin(); at != candidates.rend(); ++at) {
    auto* button = dynamic_cast<Button*>(*at);
    if (button != nullptr && button->isBackButton) {
      button->Submit();
      return;
    }
  }
}

}  // namespace velkor::platform
