#pragma once

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace velkor::platform {
class FieldCheck;
}

namespace velkor {

// Keeps idle copies of templates so objects are handed out and taken back instead
// of made and destroyed while a level runs. Idle copies are reused first in, first
// out. Templates without a pool are copied on spawn and destroyed on recycle.
class PoolManager : public SingletonFreeAlive<PoolManager> {
 public:
  static constexpr std::string_view TypeName = "velkor::PoolManager";

  enum class StartupPoolMode : std::int32_t { Awake = 0, Start = 1, CallManually = 2 };

  // The most start-up copies of one template.
  static constexpr int kMaxStartupPoolSize = 100000;

  struct StartupPool {
    int size = 0;
    platform::TemplateRef prefab;

    template <class V>
    void Fields(V& v) {
      v("size", size);
      v("prefab", prefab);
    }
    // A size from 0 to kMaxStartupPoolSize.
    void Validate(const platform::FieldCheck& check) const;
  };

  using GameObject = platform::GameObject;
  using TemplateRef = platform::TemplateRef;
  using ObjectList = std::vector<platform::Ref<GameObject>>;

  StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
  std::vector<StartupPool> startupPools;

  template <class V>
  void Fields(V& v) {
    v("startupPoolMode", startupPoolMode);
    v("startupPools", startupPools);
  }

  PoolManager() = default;
  PoolManager(const PoolManager& other);

  void Awake() override;
  void Start() override;

  static void CreateStartupPools(PoolManager& pooling);
  static void CreatePool(const TemplateRef& prefab, int initialPoolSize);

  static GameObject* Spawn(const TemplateRef& prefab, GameObject* parent,
                           platform::Vector3 position, platform::Quaternion rotation);
  static GameObject* Spawn(const TemplateRef& prefab, GameObject* parent,
                           platform::Vector3 position);
  static GameObject* Spawn(const TemplateRef& prefab, platform::Vector3 position,
                           platform::Quaternion rotation);
  static GameObject* Spawn(const TemplateRef& prefab, GameObject* parent);
  static GameObject* Spawn(const TemplateRef& prefab, platform::Vector3 position);
  static GameObject* Spawn(const TemplateRef& prefab);

  // Takes a handed-out copy back (nullptr, or a destroyed object, logs an error);
  // any other object is destroyed at the end of the frame.
  static void Recycle(GameObject* object);
  static void RecycleAll(const TemplateRef& prefab);
  static void RecycleAll();

  static bool IsSpawned(const GameObject* object);
  static int CountPooled(const TemplateRef& prefab);
  static int CountSpawned(const TemplateRef& prefab);
  static int CountAllPooled();
  // The idle (or handed-out) copies of the template, after the list's earlier
  // contents when appendList is set.
  static ObjectList GetPooled(const TemplateRef& prefab, ObjectList list = {},
                              bool appendList = false);
  static ObjectList GetSpawned(const TemplateRef& prefab, ObjectList list = {},
                               bool appendList = false);
  static void DestroyPooled(const TemplateRef& prefab);
  static void DestroyAll(const TemplateRef& prefab);

 private:
  struct Pool {
    TemplateRef prefab;
    ObjectList idle;
  };
  struct Spawned {
    platform::Ref<GameObject> object;
    const platform::Template* prefab;
  };

  static PoolManager& Pools();
  static GameObject* Place(GameObject& object, GameObject* parent, platform::Vector3 position,
                           platform::Quaternion rotation);
  static void Collect(const platform::Template* prefab);

  std::unordered_map<const platform::Template*, Pool> pooledObjects;
  std::vector<Spawned> spawnedObjects;
  bool startupPoolsCreated = false;
  // Scratch list of the recycle-all operations, reused so they allocate nothing.
  ObjectList tempList;
};

}  // namespace velkor

template <>
struct velkor::platform::EnumMembers<velkor::PoolManager::StartupPoolMode> {
  using Mode = velkor::PoolManager::StartupPoolMode;
  static constexpr std::array<std::pair<Mode, std::string_view>, 3> values{
      {{Mode::Awake, "Awake"}, {Mode::Start, "Start"}, {Mode::CallManually, "CallManually"}}};
};
