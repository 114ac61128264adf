/*
 * Stores component types by short name and makes or copies components, stamping each with its type
 * and hooks.
 */
#include "platform/scene/component_registry.h"

namespace velkor::platform {

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  const auto found = types_.find(std::string(name));
  return found != types_.end() ? &found->second : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(const ComponentType& type) {
  std::unique_ptr<Component> made = type.create();
  made->type_ = &type;
  made->hooks_ = type.hooks;
  return made;
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& prototype) {
  // The prototype must have a type, so one added by code cannot be cloned here.
  const ComponentType& type = *prototype.type_;
  std::unique_ptr<Component> made = type.clone(prototype);
  made->type_ = &type;
  made->hooks_ = type.hooks;
  return made;
}

void ComponentRegistry::Add(ComponentType type) {
  // The key is a separate copy because the type itself is moved into the map. Registering the same
  // short name again replaces the earlier entry.
  std::string name = type.name;
  types_.insert_or_assign(std::move(name), std::move(type));
}

}  // namespace velkor::platform
