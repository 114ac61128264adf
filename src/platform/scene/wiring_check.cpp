/*
 * Searches object trees for empty required references. Walk goes depth first and asks each
 * component's registered type to name its own empty fields, adding them to one list shared by the
 * whole search, so a parent's entries precede its children's.
 */
#include "platform/scene/wiring_check.h"

#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace velkor::platform {
namespace {

void Walk(const GameObject& object, const std::string& path, std::vector<UnwiredReference>& found) {
  for (const auto& component : object.components()) {
    const ComponentType* type = component->Type();
    if (type == nullptr) continue;
    std::vector<std::string> fields;
    type->unwired(*component, fields);
    for (std::string& field : fields) found.push_back({path, type->name, std::move(field)});
  }
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.GetChild(i);
    // Paths carry names only: child "Confirm" of "Canvas" gives "Canvas/Confirm", and a sibling of
    // the same name would give the same path.
    Walk(child, path + "/" + child.name(), found);
  }
}

}  // namespace

std::vector<UnwiredReference> FindUnwiredReferences(const GameObject& root) {
  std::vector<UnwiredReference> found;
  Walk(root, root.name(), found);
  return found;
}

std::vector<UnwiredReference> FindUnwiredReferences(const Scene& scene) {
  std::vector<UnwiredReference> found;
  for (const auto& root : scene.rootObjects()) Walk(*root, root->name(), found);
  return found;
}

}  // namespace velkor::platform
