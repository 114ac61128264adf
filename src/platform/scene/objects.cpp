/*
 * Forwards operations on scene objects to the current World's lifecycle and scene manager, and
 * implements the look-ups. FindObject tries each scene's roots in order through FindInTree and
 * stops at the first match; FindWithTag and FindComponent supply the predicates.
 */
#include "platform/scene/objects.h"

#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace velkor::platform {
namespace {

GameObject* FindObject(const std::function<bool(GameObject&)>& match) {
  for (Scene* scene : World::Current().scenes().AllScenes()) {
    for (const auto& root : scene->rootObjects()) {
      if (GameObject* found = root->FindInTree(match); found != nullptr) return found;
    }
  }
  return nullptr;
}

}  // namespace

void Destroy(GameObject& object) { World::Current().lifecycle().Destroy(object); }
void Destroy(Component& component) { World::Current().lifecycle().Destroy(component); }
void DestroyImmediate(GameObject& object) { World::Current().lifecycle().DestroyImmediate(object); }
void DestroyImmediate(Component& component) {
  World::Current().lifecycle().DestroyImmediate(component);
}
void DontDestroyOnLoad(GameObject& object) { World::Current().scenes().DontDestroyOnLoad(object); }

GameObject* FindWithTag(std::string_view tag) {
  return FindObject([tag](GameObject& object) { return object.CompareTag(tag); });
}

Component* FindComponent(const std::function<bool(Component&)>& match) {
  Component* result = nullptr;
  // FindObject can return only the object, so the predicate stores the component in `result` and
  // returns true to stop the walk. If an object has two matching components, the earlier one in
  // its list wins.
  FindObject([&](GameObject& object) {
    for (const auto& component : object.components()) {
      if (match(*component)) {
        result = component.get();
        return true;
      }
    }
    return false;
  });
  return result;
}

}  // namespace velkor::platform
