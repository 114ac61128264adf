#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/scene/hook_list.h"
#include "platform/scene/hooks.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

class Component;
class GameObject;
class Object;

// Drives the component lifecycle: waking, enabling and disabling as activity
// changes, the first-frame Start, the per-frame hook lists and destruction.
class Lifecycle {
 public:
  Lifecycle() = default;
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // Recomputes whether the object (and its subtree) is active in the hierarchy and
  // runs Awake, OnEnable and OnDisable where that changed.
  void RefreshActivity(GameObject& object);
  // Brings one component in line with its object's activity and its enabled flag.
  void RefreshComponent(Component& component);

  void RunStarts();
  void RunHook(FrameHook hook);

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  // End of frame: deferred destroys, then the memory of everything destroyed.
  void FlushDestroys();

  std::size_t HookCount(FrameHook hook) const { return lists_[Index(hook)].Size(); }

 private:
  static bool ShouldBeActive(const GameObject& object);
  static std::size_t Index(FrameHook hook) { return static_cast<std::size_t>(hook); }
  void AttachHooks(Component& component);
  void DetachHooks(Component& component);
  void DisableForDestroy(GameObject& object);
  void CallOnDestroy(GameObject& object);
  void Unregister(GameObject& object);

  std::array<HookList, kFrameHookCount> lists_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;
};

}  // namespace velkor::platform
