#pragma once

namespace velkor::platform {

class Component;
class GameObject;

// What a component's class is to the user interface. Found once per class and kept,
// since a dynamic_cast compares type names, and the layout asks for every component
// of the shown interface each frame.
struct UiRoles {
  bool rectTransform = false;
  bool canvas = false;
  bool graphic = false;
  bool selectable = false;
  bool layoutGroup = false;
};

UiRoles UiRolesOf(const Component& component);

// The object's first component with the role, nullptr when it has none.
Component* FirstWithRole(const GameObject& object, bool UiRoles::*role);

}  // namespace velkor::platform
