/*
 * Works out by dynamic_cast which interface roles a component's class has, and remembers the
 * answer by that class for the rest of the run. FirstWithRole asks this for an object's components
 * in turn and stops at the first match.
 */
#include "platform/ui/ui_roles.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace velkor::platform {

UiRoles UiRolesOf(const Component& component) {
  // A handful of classes make up an interface, so a short list searched by the
  // class's identity is quicker than any map.
  static std::vector<std::pair<const std::type_info*, UiRoles>> known;
  const std::type_info* type = &typeid(component);
  for (const auto& [seen, roles] : known) {
    if (seen == type) return roles;
  }
  const UiRoles roles{.rectTransform = dynamic_cast<const RectTransform*>(&component) != nullptr,
                      .canvas = dynamic_cast<const Canvas*>(&component) != nullptr,
                      .graphic = dynamic_cast<const Graphic*>(&component) != nullptr,
                      .selectable = dynamic_cast<const Selectable*>(&component) != nullptr,
                      .layoutGroup = dynamic_cast<const LayoutGroup*>(&component) != nullptr};
  // Reached the first time a class is seen. The roles are copied out of the new entry, so later
  // growth of the list cannot touch a caller's result.
  return known.emplace_back(type, roles).second;
}

Component* FirstWithRole(const GameObject& object, bool UiRoles::*role) {
  for (const auto& component : object.components()) {
    // A disabled component counts too, so a caller that minds must check enabled().
    if (UiRolesOf(*component).*role) return component.get();
  }
  return nullptr;
}

}  // namespace velkor::platform
