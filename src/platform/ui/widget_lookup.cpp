/*
 * Finds one shown widget from a name and clicks it. The lookup rebuilds the router's tree,
 * collects the matches and succeeds only when there is exactly one; otherwise it hands back a
 * message that the click passes on. The click itself goes through the router's ordinary press and
 * release.
 */
#include "platform/ui/widget_lookup.h"

#include <algorithm>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_router.h"
#include "platform/ui/ui_tree.h"

namespace velkor::platform {
namespace {

bool TakesPointerInput(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& component) {
    return component->enabled() && dynamic_cast<const PointerHandler*>(component.get()) != nullptr;
  });
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

// Whether the object's path ends with `path`, a whole name at a time.
bool PathEndsWith(const GameObject& object, std::string_view path) {
  const GameObject* at = &object;
  while (at != nullptr) {
    // Takes names off the end while climbing: for "Confirm/Yes", "Yes" is compared with the object
    // and then "Confirm" with its parent. Running out of parents first means no match.
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (at->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->parent();
  }
  return false;
}

// The whole text must be equal, and a disabled label does not count, as it is not shown.
bool IsLabelled(const GameObject& object, std::string_view text) {
  const auto* label = object.GetComponent<Text>();
  return label != nullptr && label->enabled() && label->text == text;
}

const UiElement* ElementOf(const UiTree& tree, const GameObject& object) {
  const auto found = std::find_if(tree.elements().begin(), tree.elements().end(),
                                  [&object](const UiElement& element) { return element.object == &object; });
  return found != tree.elements().end() ? &*found : nullptr;
}

// The shown widgets the name picks: by name or path, else by the labels shown on them.
std::vector<const UiElement*> Matches(const UiTree& tree, std::string_view name) {
  std::vector<const UiElement*> byName;
  for (const UiElement& element : tree.elements()) {
    if (TakesPointerInput(*element.object) && PathEndsWith(*element.object, name)) byName.push_back(&element);
  }
  // A name match hides label matches, so an object named "Play" is picked even when another widget
  // is labelled "Play".
  if (!byName.empty()) return byName;
  std::vector<const UiElement*> byLabel;
  for (const UiElement& label : tree.elements()) {
    if (!IsLabelled(*label.object, name)) continue;
    const GameObject* widget = label.object;
    while (widget != nullptr && !TakesPointerInput(*widget)) widget = widget->parent();
    // The climb can pass above the canvas to an object that is not in the tree, which gives
    // nullptr here.
    const UiElement* element = widget != nullptr ? ElementOf(tree, *widget) : nullptr;
    // Two matching labels inside one widget count once, or that widget would be reported as
    // several.
    if (element != nullptr && std::find(byLabel.begin(), byLabel.end(), element) == byLabel.end()) {
      byLabel.push_back(element);
    }
  }
  return byLabel;
}

}  // namespace

Vector2 WidgetPick::ScreenCenter() const { return ToScreenPoint(*widget->canvas, widget->rect.center()); }

WidgetPick PickShownWidget(UiRouter& router, std::string_view name) {
  router.Rebuild();
  const std::vector<const UiElement*> found = Matches(router.tree(), name);
  if (found.size() == 1) return WidgetPick{found.front(), {}};
  WidgetPick none;
  none.problem = (found.empty() ? "no shown widget is named or labelled \"" : "several shown widgets are named or labelled \"") +
                 std::string(name) + "\"";
  for (const UiElement* element : found) none.problem += " " + PathOf(*element->object);
  return none;
}

std::optional<std::string> ClickShownWidget(UiRouter& router, std::string_view name) {
  const WidgetPick pick = PickShownWidget(router, name);
  if (pick.widget == nullptr) return pick.problem;
  // Taken before the press, because PointerDown may rebuild the tree and leave `pick.widget`
  // dangling.
  const Vector2 at = pick.ScreenCenter();
  router.PointerDown(UiRouter::kMousePointer, at);
  router.PointerUp(UiRouter::kMousePointer, at);
  return std::nullopt;
}

}  // namespace velkor::platform
