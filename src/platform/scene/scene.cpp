/*
 * Moves root objects in and out of a scene's ownership, keeping each root's rootScene_ in step
 * with the list that holds it.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace velkor::platform {

// Defined where GameObject is complete, because destroying roots_ deletes the objects.
Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->rootScene_ = this;
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(const GameObject& root) {
  const auto it = std::find_if(roots_.begin(), roots_.end(),
                               [&root](const auto& owned) { return owned.get() == &root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  owned->rootScene_ = nullptr;
  return owned;
}

}  // namespace velkor::platform
