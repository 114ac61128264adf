#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

// Weak reference to a component through an interface it implements, for code that
// reaches a component of a layer above it only through an interface declared below
// it. Reads as empty once the component has been destroyed.
template <class Interface>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  template <class T>
  InterfaceRef(T* target) : component_(target), face_(target) {}  // NOLINT(google-explicit-constructor)
  // `face` is `component` seen through the interface.
  InterfaceRef(Component* component, Interface* face) : component_(component), face_(face) {}

  Interface* Get() const { return component_ ? face_ : nullptr; }
  Interface* operator->() const { return Get(); }
  Interface& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Ref<Component> component_;
  Interface* face_ = nullptr;
};

// The object's first component that implements the interface; empty when none does.
template <class Interface>
InterfaceRef<Interface> InterfaceOf(const GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* face = dynamic_cast<Interface*>(component.get()); face != nullptr) return {component.get(), face};
  }
  return {};
}

// The first such component of the object or of its nearest ancestor that has one.
template <class Interface>
InterfaceRef<Interface> InterfaceInParent(const GameObject& object) {
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
    if (InterfaceRef<Interface> found = InterfaceOf<Interface>(*at)) return found;
  }
  return {};
}

}  // namespace velkor::platform
