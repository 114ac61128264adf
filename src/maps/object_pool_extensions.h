/*
 * Forwards to PoolManager's static methods and keeps no state of its own, so pooling rules are
 * changed there and not here. Lists are taken by value and moved onwards, which lets a caller move
 * in a list and reuse its storage. The two function templates add component typing on top: one
 * looks up a component on the spawned copy, the other goes from a component back to its object.
 */
#pragma once

#include "maps/pool_manager.h"

// The pool's operations with the template (or object) first, as the game calls them.
namespace velkor::ObjectPoolExtensions {

using platform::GameObject;
using platform::Quaternion;
using platform::TemplateRef;
using platform::Vector3;
using ObjectList = PoolManager::ObjectList;

// Size 0 makes no copies but still registers the template, and that is enough for its later spawns
// to be tracked and kept on recycle.
inline void CreatePool(const TemplateRef& prefab) { PoolManager::CreatePool(prefab, 0); }
inline void CreatePool(const TemplateRef& prefab, int initialPoolSize) {
  PoolManager::CreatePool(prefab, initialPoolSize);
}

inline GameObject* Spawn(const TemplateRef& prefab, GameObject* parent, Vector3 position,
                         Quaternion rotation) {
  return PoolManager::Spawn(prefab, parent, position, rotation);
}
inline GameObject* Spawn(const TemplateRef& prefab, GameObject* parent, Vector3 position) {
  return PoolManager::Spawn(prefab, parent, position);
}
inline GameObject* Spawn(const TemplateRef& prefab, Vector3 position, Quaternion rotation) {
  return PoolManager::Spawn(prefab, position, rotation);
}
inline GameObject* Spawn(const TemplateRef& prefab, GameObject* parent) {
  return PoolManager::Spawn(prefab, parent);
}
inline GameObject* Spawn(const TemplateRef& prefab, Vector3 position) {
  return PoolManager::Spawn(prefab, position);
}
inline GameObject* Spawn(const TemplateRef& prefab) { return PoolManager::Spawn(prefab); }

// Component-typed forms: spawn the template and hand back its T, or recycle the
// component's object.
template <class T, class... Placement>
T* Spawn(const TemplateRef& prefab, Placement... placement) {
  // The placement arguments choose the PoolManager::Spawn overload, so they must match one of its
  // parameter lists after the template.
  GameObject* spawned = PoolManager::Spawn(prefab, placement...);
  // A null result means either that nothing was spawned or that the copy has no T; in the second
  // case the copy stays spawned.
  return spawned != nullptr ? spawned->GetComponent<T>() : nullptr;
}
// A plain GameObject pointer does not come here: the non-template overload below matches it
// exactly and is preferred.
template <class T>
void Recycle(T* component) {
  // A null or dead component is passed on as nullptr, so PoolManager::Recycle logs the error and
  // no object is looked up through it.
  PoolManager::Recycle(component != nullptr && component->IsAlive() ? &component->gameObject()
                                                                     : nullptr);
}

inline void Recycle(GameObject* object) { PoolManager::Recycle(object); }
inline void RecycleAll(const TemplateRef& prefab) { PoolManager::RecycleAll(prefab); }
inline int CountPooled(const TemplateRef& prefab) { return PoolManager::CountPooled(prefab); }
inline int CountSpawned(const TemplateRef& prefab) { return PoolManager::CountSpawned(prefab); }
inline ObjectList GetPooled(const TemplateRef& prefab, ObjectList list, bool appendList) {
  return PoolManager::GetPooled(prefab, std::move(list), appendList);
}
inline ObjectList GetPooled(const TemplateRef& prefab, ObjectList list) {
  // With false the list's earlier contents are dropped before the idle copies are added.
  return PoolManager::GetPooled(prefab, std::move(list), false);
}
inline ObjectList GetPooled(const TemplateRef& prefab) { return PoolManager::GetPooled(prefab); }
inline ObjectList GetSpawned(const TemplateRef& prefab, ObjectList list, bool appendList) {
  return PoolManager::GetSpawned(prefab, std::move(list), appendList);
}
inline ObjectList GetSpawned(const TemplateRef& prefab, ObjectList list) {
  return PoolManager::GetSpawned(prefab, std::move(list), false);
}
inline ObjectList GetSpawned(const TemplateRef& prefab) { return PoolManager::GetSpawned(prefab); }
inline void DestroyPooled(const TemplateRef& prefab) { PoolManager::DestroyPooled(prefab); }
inline void DestroyAll(const TemplateRef& prefab) { PoolManager::DestroyAll(prefab); }

}  // namespace velkor::ObjectPoolExtensions
