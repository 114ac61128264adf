/*
 * Turns activity and enabled flags into component callbacks, runs the frame hooks and takes
 * objects down. An activity change spreads from parent to children, and an enabled component with
 * frame hooks first waits in the start queue, then joins the hook lists once RunStarts has handled
 * it. Destroy only queues a request; FlushDestroys carries requests out and then frees what was
 * parked in the graveyard. Since that frees memory, the flush belongs outside component callbacks.
 */
#include "platform/scene/lifecycle.h"

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace velkor::platform {
namespace {

// Indexed by the FrameHook value, as are `lists_` and `hookSlots_`, so the order must follow that
// enum.
constexpr HookMask kFrameHookBits[kFrameHookCount] = {kHookUpdate, kHookFixedUpdate,
                                                      kHookLateUpdate};
constexpr HookMask kAnyFrameHook = kHookStart | kHookUpdate | kHookFixedUpdate | kHookLateUpdate;

}  // namespace

bool Lifecycle::ShouldBeActive(const GameObject& object) {
  const GameObject* parent = object.parent_;
  return !object.isPrototype_ && !object.destroyed_ && object.activeSelf_ &&
         (parent == nullptr || parent->activeInHierarchy_);
}

Lifecycle::~Lifecycle() = default;

void Lifecycle::RefreshActivity(GameObject& object) {
  const bool active = ShouldBeActive(object);
  if (active == object.activeInHierarchy_) return;
  // Stored before the walk because ShouldBeActive reads the parent's flag when the children are
  // visited. A child whose own flag is off shows no change, so its whole subtree is skipped.
  object.activeInHierarchy_ = active;
  // Callbacks may add, remove or destroy components and children, or change this
  // object's activity again; the walk re-reads the lists and stops once a callback
  // has changed the activity (that change ran its own walk).
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (object.activeInHierarchy_ != active) return;
    RefreshComponent(*object.components_[i]);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (object.activeInHierarchy_ != active) return;
    RefreshActivity(*object.children_[i]);
  }
}

void Lifecycle::RefreshComponent(Component& component) {
  if (component.destroyed_ || component.gameObject_ == nullptr) return;
  GameObject& object = *component.gameObject_;
  if (object.activeInHierarchy_ && !component.awoken_) {
    // Set before the call, so a refresh triggered from inside Awake does not call Awake again.
    component.awoken_ = true;
    component.Awake();
    if (component.destroyed_) return;
  }
  // Worked out after Awake, which may have switched the component or its object off. A disabled
  // component on an active object still gets Awake, but not OnEnable.
  const bool shouldBeEnabled = object.activeInHierarchy_ && component.enabled_ && component.awoken_;
  if (shouldBeEnabled && !component.onEnableCalled_) {
    component.onEnableCalled_ = true;
    AttachHooks(component);
    component.OnEnable();
  } else if (!shouldBeEnabled && component.onEnableCalled_) {
    component.onEnableCalled_ = false;
    DetachHooks(component);
    component.OnDisable();
  }
}

void Lifecycle::AttachHooks(Component& component) {
  if ((component.hooks_ & kAnyFrameHook) == 0) return;
  if (!component.started_) {
    // Disabling and re-enabling before RunStarts must not queue the component twice.
    if (!component.pendingStart_) {
      component.pendingStart_ = true;
      pendingStarts_.emplace_back(&component);
    }
    return;
  }
  for (int hook = 0; hook < kFrameHookCount; ++hook) {
    if ((component.hooks_ & kFrameHookBits[hook]) != 0 && component.hookSlots_[hook] < 0) {
      lists_[static_cast<std::size_t>(hook)].Add(&component, component.hookSlots_[hook]);
    }
  }
}

// Can be called repeatedly, since Remove ignores a slot of -1 and leaves that value behind.
void Lifecycle::DetachHooks(Component& component) {
  for (int hook = 0; hook < kFrameHookCount; ++hook) {
    lists_[static_cast<std::size_t>(hook)].Remove(component.hookSlots_[hook]);
  }
}

void Lifecycle::RunStarts() {
  // Components enabled by a Start are started in the same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* component = pendingStarts_[i].Get();
    if (component == nullptr) continue;
    component->pendingStart_ = false;
    // A component disabled before its turn leaves the queue unstarted. With `pendingStart_`
    // cleared above, enabling it later queues it again.
    if (!component->onEnableCalled_ || component->started_) continue;
    component->started_ = true;
    if ((component->hooks_ & kHookStart) != 0) {
      component->Start();
    }
    // Start may have disabled or destroyed the component, so it joins the hook lists only if it is
    // still enabled.
    if (component->IsAlive() && component->onEnableCalled_) {
      AttachHooks(*component);
    }
  }
  pendingStarts_.clear();
}

void Lifecycle::RunHook(FrameHook hook) {
  HookList& list = lists_[Index(hook)];
  list.SetWalking(true);
  // The size is read on every turn, so a component added to this list by a callback is called in
  // the same walk.
  for (std::size_t i = 0; i < list.Size(); ++i) {
    Component* component = list.At(i);
    if (component == nullptr) continue;
    switch (hook) {
      case FrameHook::Update: component->Update(); break;
      case FrameHook::FixedUpdate: component->FixedUpdate(); break;
      case FrameHook::LateUpdate: component->LateUpdate(); break;
    }
  }
  list.SetWalking(false);
  // Closes the holes left during the walk: [A, null, C] becomes [A, C], and C's slot goes from 2
  // to 1.
  list.Compact([hook](Component& component) -> int& {
    return component.hookSlots_[static_cast<int>(hook)];
  });
}

void Lifecycle::Destroy(GameObject& object) {
  if (object.destroyed_ || object.destroyQueued_) return;
  object.destroyQueued_ = true;
  pendingObjectDestroys_.emplace_back(&object);
}

void Lifecycle::Destroy(Component& component) {
  // Requests for the same component may pile up in the queue; it is taken down once, because
  // DestroyImmediate returns when `destroyed_` is set.
  if (component.destroyed_) return;
  pendingComponentDestroys_.emplace_back(&component);
}

void Lifecycle::DisableForDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (component.onEnableCalled_) {
      component.onEnableCalled_ = false;
      DetachHooks(component);
      component.OnDisable();
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    DisableForDestroy(*object.children_[i]);
  }
}

void Lifecycle::CallOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (!component.destroyed_) {
      component.destroyed_ = true;
      // A component that never woke gets no OnDestroy.
      if (component.awoken_) component.OnDestroy();
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    CallOnDestroy(*object.children_[i]);
  }
}

void Lifecycle::Unregister(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (const auto& component : object.components_) {
    DetachHooks(*component);
    component->destroyed_ = true;
    component->scheduledCalls_.clear();
    component->Unregister();
  }
  for (const auto& child : object.children_) {
    Unregister(*child);
  }
  object.Unregister();
}

void Lifecycle::DestroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  // Marked first, so callbacks below cannot destroy or re-activate the subtree again.
  object.destroyed_ = true;
  // Separate passes over the subtree: the OnDisable calls come before the first OnDestroy, and
  // unregistering waits until those callbacks are over.
  DisableForDestroy(object);
  CallOnDestroy(object);
  Unregister(object);
  // Detached last, so parent() and scene() still answer inside the callbacks above. The graveyard
  // then keeps the memory, as one of the object's own components may be the caller.
  if (std::unique_ptr<GameObject> owned = object.DetachFromOwner(); owned != nullptr) {
    graveyard_.push_back(std::move(owned));
  }
}

void Lifecycle::DestroyImmediate(Component& component) {
  if (component.destroyed_) return;
  // Set before the callbacks, so a nested destroy returns at once and RefreshComponent no longer
  // touches the component.
  component.destroyed_ = true;
  if (component.onEnableCalled_) {
    component.onEnableCalled_ = false;
    DetachHooks(component);
    component.OnDisable();
  }
  if (component.awoken_) component.OnDestroy();
  DetachHooks(component);
  component.scheduledCalls_.clear();
  component.Unregister();
  auto& owned = component.gameObject_->components_;
  for (auto it = owned.begin(); it != owned.end(); ++it) {
    if (it->get() == &component) {
      graveyard_.push_back(std::move(*it));
      owned.erase(it);
      break;
    }
  }
}

void Lifecycle::FlushDestroys() {
  // Indexed loops pick up requests that callbacks append to the queue being walked. A component
  // request made during the object loop below stays queued for the next flush.
  for (std::size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
    if (Component* component = pendingComponentDestroys_[i].Get(); component != nullptr) {
      DestroyImmediate(*component);
    }
  }
  pendingComponentDestroys_.clear();
  for (std::size_t i = 0; i < pendingObjectDestroys_.size(); ++i) {
    if (GameObject* object = pendingObjectDestroys_[i].Get(); object != nullptr) {
      DestroyImmediate(*object);
    }
  }
  pendingObjectDestroys_.clear();
  graveyard_.clear();
}

}  // namespace velkor::platform
