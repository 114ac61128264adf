/*
 * Keeps idle copies of templates so that Spawn can hand out an existing object and Recycle can
 * take it back instead of destroying it. The live instance holds the state: pooledObjects maps a
 * template to its idle copies, and spawnedObjects records which template a handed-out copy came
 * from. A copy moves from the first to the second in Spawn and back in Recycle, which Collect
 * repeats for many copies. Templates must be registered by CreatePool to be tracked; copies of
 * others are destroyed when recycled.
 */
#include "maps/pool_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/field_reader.h"
#include "platform/scene/objects.h"

namespace velkor {

using platform::Quaternion;
using platform::QuaternionIdentity;
using platform::Vector3;

// A copy carries the authored startup settings; pools belong to the live instance.
PoolManager::PoolManager(const PoolManager& other)
    : SingletonFreeAlive<PoolManager>(other),
      startupPoolMode(other.startupPoolMode),
      startupPools(other.startupPools) {}

// Zero is valid: it registers the template without making copies in advance.
void PoolManager::StartupPool::Validate(const platform::FieldCheck& check) const {
  if (size < 0 || size > kMaxStartupPoolSize) {
    check.Fail("size", fmt::format("expected a size from 0 to {}", kMaxStartupPoolSize));
  }
}

void PoolManager::Awake() {
  const platform::Ref<PoolManager>& current = instance();
  if (current && current.Get() != this) {
    // A second pool component hands its startup entries to the instance. Entries
    // meant for creation at wake-up are created at once, since the instance has
    // already made its own.
    if (startupPoolMode == StartupPoolMode::Awake) {
      // CreatePool is static and works on the live instance, so the copies land there and not
      // under this object, which is about to go.
      for (const StartupPool& entry : startupPools) CreatePool(entry.prefab, entry.size);
    } else {
      current->startupPools.insert(current->startupPools.end(), startupPools.begin(), startupPools.end());
    }
    // This destroys the component itself along with its object, so nothing may touch a member
    // afterwards. The entries have to be handed over before it.
    platform::DestroyImmediate(gameObject());
    return;
  }
  SingletonFreeAlive<PoolManager>::Awake();
  if (startupPoolMode == StartupPoolMode::Awake && instance()) CreateStartupPools(*instance());
}

void PoolManager::Start() {
  if (startupPoolMode == StartupPoolMode::Start) CreateStartupPools(Pools());
}

PoolManager& PoolManager::Pools() { return *Instance(); }

// Runs once per instance, whichever of Awake and Start gets here first; the flag is set before any
// pool is made, so a nested call returns at once.
void PoolManager::CreateStartupPools(PoolManager& pooling) {
  if (pooling.startupPoolsCreated) return;
  pooling.startupPoolsCreated = true;
  // Copied: creating pools must not be disturbed by entries appended meanwhile.
  const std::vector<StartupPool> entries = Pools().startupPools;
  for (const StartupPool& entry : entries) CreatePool(entry.prefab, entry.size);
}

void PoolManager::CreatePool(const TemplateRef& prefab, int initialPoolSize) {
  PoolManager& pools = Pools();
  // The first registration of a template wins: asking for 10 copies and later for 5 of the same
  // template leaves 10.
  if (prefab == nullptr || pools.pooledObjects.contains(prefab.get())) return;
  Pool& pool = pools.pooledObjects[prefab.get()];
  pool.prefab = prefab;
  // The empty pool stays registered, which is enough for Spawn to track fresh copies and for
  // Recycle to keep them.
  if (initialPoolSize < 1) return;
  const bool wasActive = prefab->activeSelf();
  // Copies take the template's active flag, so switching it off first keeps them inactive while
  // they wait in the pool. The flag is put back after the loop.
  prefab->SetActive(false);
  pool.idle.reserve(static_cast<std::size_t>(initialPoolSize));
  while (pool.idle.size() < static_cast<std::size_t>(initialPoolSize)) {
    GameObject& copy = platform::Instantiate(*prefab);
    copy.SetParent(&pools.gameObject(), true);
    pool.idle.emplace_back(&copy);
  }
  prefab->SetActive(wasActive);
}

// Position and rotation are local to the parent, so they are set after the object has been
// attached to it.
PoolManager::GameObject* PoolManager::Place(GameObject& object, GameObject* parent,
                                            Vector3 position, Quaternion rotation) {
  object.SetParent(parent, false);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalRotation(rotation);
  return &object;
}

PoolManager::GameObject* PoolManager::Spawn(const TemplateRef& prefab, GameObject* parent,
                                            Vector3 position, Quaternion rotation) {
  if (prefab == nullptr) return nullptr;
  PoolManager& pools = Pools();
  const auto found = pools.pooledObjects.find(prefab.get());
  if (found != pools.pooledObjects.end()) {
    ObjectList& idle = found->second.idle;
    // The oldest idle copy goes out first, and entries whose object has been destroyed are dropped
    // on the way. With a dead entry followed by a live one, the loop removes both and returns the
    // live one.
    while (!idle.empty()) {
      GameObject* copy = idle.front().Get();
      idle.erase(idle.begin());
      if (copy == nullptr) continue;
      // Placed while still inactive, so the copy becomes active at its new pose and not where it
      // was last used.
      Place(*copy, parent, position, rotation);
      copy->SetActive(true);
      pools.spawnedObjects.push_back({copy, prefab.get()});
      return copy;
    }
  }
  // A fresh copy wakes already in place, keeping the template's own active flag.
  const Vector3 worldPosition =
      parent != nullptr ? parent->transform().TransformPoint(position) : position;
  // Instantiate takes a world pose, so the local arguments are converted through the parent. With
  // an unrotated, unscaled parent at x = 10, a local x of 1 gives a world x of 11.
  const Quaternion worldRotation =
      parent != nullptr ? parent->transform().rotation() * rotation : rotation;
  GameObject& copy = platform::Instantiate(*prefab, parent, worldPosition, worldRotation);
  // Writing the local pose directly makes it equal the arguments, as Place does for a pooled copy.
  copy.transform().SetLocalPosition(position);
  copy.transform().SetLocalRotation(rotation);
  // A copy of an unregistered template is not recorded, so Recycle will destroy it.
  if (found != pools.pooledObjects.end()) pools.spawnedObjects.push_back({&copy, prefab.get()});
  return &copy;
}

PoolManager::GameObject* PoolManager::Spawn(const TemplateRef& prefab, GameObject* parent,
                                            Vector3 position) {
  return Spawn(prefab, parent, position, QuaternionIdentity);
}

PoolManager::GameObject* PoolManager::Spawn(const TemplateRef& prefab, Vector3 position,
                                            Quaternion rotation) {
  return Spawn(prefab, nullptr, position, rotation);
}

PoolManager::GameObject* PoolManager::Spawn(const TemplateRef& prefab, GameObject* parent) {
  return Spawn(prefab, parent, platform::Vectors::Zero, QuaternionIdentity);
}

PoolManager::GameObject* PoolManager::Spawn(const TemplateRef& prefab, Vector3 position) {
  return Spawn(prefab, nullptr, position, QuaternionIdentity);
}

PoolManager::GameObject* PoolManager::Spawn(const TemplateRef& prefab) {
  return Spawn(prefab, nullptr, platform::Vectors::Zero, QuaternionIdentity);
}

// Accepts objects from anywhere: a tracked copy returns to its pool, and a live object that is not
// tracked is destroyed. Null or dead objects are only logged, and their entries stay in
// spawnedObjects until Collect removes them.
void PoolManager::Recycle(GameObject* object) {
  if (object == nullptr || !object->IsAlive()) {
    platform::Log::Error("NullReference key on Recycle");
    return;
  }
  PoolManager& pools = Pools();
  const auto spawned = std::find_if(pools.spawnedObjects.begin(), pools.spawnedObjects.end(),
                                    [object](const Spawned& entry) { return entry.object == object; });
  if (spawned == pools.spawnedObjects.end()) {
    platform::Destroy(*object);
    return;
  }
  platform::Log::Info("Recyvle");
  // The template is read through the iterator here, before the erase below invalidates it.
  pools.pooledObjects[spawned->prefab].idle.emplace_back(object);
  pools.spawnedObjects.erase(spawned);
  object->SetParent(&pools.gameObject(), true);
  object->SetActive(false);
}

// A null prefab selects every handed-out copy. The matches are first gathered in tempList because
// Recycle erases from spawnedObjects, which would break a loop running over that list.
void PoolManager::Collect(const platform::Template* prefab) {
  PoolManager& pools = Pools();
  std::vector<Spawned>& spawned = pools.spawnedObjects;
  ObjectList& tempList = pools.tempList;
  for (const Spawned& entry : spawned) {
    if (prefab == nullptr || entry.prefab == prefab) tempList.push_back(entry.object);
  }
  for (const auto& object : tempList) Recycle(object.Get());
  tempList.clear();
  // Copies destroyed while handed out (with their scene) have been reported by
  // Recycle; forgetting them keeps the list from growing with every level load.
  std::erase_if(spawned, [prefab](const Spawned& entry) {
    return (prefab == nullptr || entry.prefab == prefab) && !entry.object;
  });
}

void PoolManager::RecycleAll(const TemplateRef& prefab) {
  // The null check matters, since Collect would take a null template to mean all of them.
  if (prefab != nullptr) Collect(prefab.get());
}

void PoolManager::RecycleAll() { Collect(nullptr); }

// Stays false for copies of templates without a pool, because Spawn does not record those.
bool PoolManager::IsSpawned(const GameObject* object) {
  const auto& spawned = Pools().spawnedObjects;
  return object != nullptr && std::any_of(spawned.begin(), spawned.end(), [object](const Spawned& entry) {
           return entry.object == object;
         });
}

int PoolManager::CountPooled(const TemplateRef& prefab) {
  const auto& pools = Pools().pooledObjects;
  const auto found = pools.find(prefab.get());
  // Counts list entries, so a copy destroyed while idle is included until Spawn or DestroyPooled
  // removes its entry.
  return found != pools.end() ? static_cast<int>(found->second.idle.size()) : 0;
}

int PoolManager::CountSpawned(const TemplateRef& prefab) {
  const auto& spawned = Pools().spawnedObjects;
  return static_cast<int>(std::count_if(spawned.begin(), spawned.end(), [&](const Spawned& entry) {
    return entry.prefab == prefab.get();
  }));
}

int PoolManager::CountAllPooled() {
  int count = 0;
  for (const auto& [prefab, pool] : Pools().pooledObjects) count += static_cast<int>(pool.idle.size());
  return count;
}

// The caller's list comes in by value and is returned, emptied first unless appendList is set. The
// pool keeps its own entries, so the copies listed remain available to Spawn.
PoolManager::ObjectList PoolManager::GetPooled(const TemplateRef& prefab, ObjectList list,
                                               bool appendList) {
  if (!appendList) list.clear();
  const auto& pools = Pools().pooledObjects;
  if (const auto found = pools.find(prefab.get()); found != pools.end()) {
    list.insert(list.end(), found->second.idle.begin(), found->second.idle.end());
  }
  return list;
}

PoolManager::ObjectList PoolManager::GetSpawned(const TemplateRef& prefab, ObjectList list,
                                                bool appendList) {
  if (!appendList) list.clear();
  for (const Spawned& entry : Pools().spawnedObjects) {
    if (entry.prefab == prefab.get()) list.push_back(entry.object);
  }
  return list;
}

void PoolManager::DestroyPooled(const TemplateRef& prefab) {
  auto& pools = Pools().pooledObjects;
  const auto found = pools.find(prefab.get());
  if (found == pools.end()) return;
  for (const auto& copy : found->second.idle) {
    if (GameObject* object = copy.Get(); object != nullptr) platform::Destroy(*object);
  }
  // The template stays registered with an empty pool: later spawns make fresh, tracked copies, and
  // another CreatePool for it returns without refilling.
  found->second.idle.clear();
}

void PoolManager::DestroyAll(const TemplateRef& prefab) {
  // Recycling first moves the handed-out copies into the idle list, where the next call destroys
  // them with the rest. In the reverse order they would survive as idle copies.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}

}  // namespace velkor
