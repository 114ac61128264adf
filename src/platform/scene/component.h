#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/scene/hooks.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

class Collider;
struct ComponentType;
class GameObject;
class MethodTable;
struct Method;
class Transform;

struct ScheduledCall {
  const Method* method = nullptr;
  double dueTime = 0.0;
  float repeatRate = 0.0f;  // 0 for a single call
  std::uint64_t sequence = 0;
  std::int64_t frame = 0;  // the frame that scheduled it, in which it never runs
};

// Base of every behaviour attached to a scene object. Override the hooks you need
// as public members; the engine calls only the ones a class overrides.
//
// Lifecycle: Awake when the object is first active in the hierarchy (at once when it
// is created active), OnEnable/OnDisable whenever it becomes active and enabled or
// stops being so, Start before its first Update, OnDestroy when it is destroyed after
// having woken.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  // Called on a data file's own copy of the component once its authored fields (not
  // yet its references) are read, before any live copy exists. It may throw
  // DataError to refuse the file: a scene that refuses is not loaded and the loaded
  // scenes stay.
  virtual void OnDataLoaded() {}

  // Calls of the class's own parameterless methods on game time, by the name they have
  // in its Methods. They end with the object and go on while it is inactive. A name
  // the class does not declare (or a method that takes an argument) throws
  // std::logic_error naming the class and the method.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  // Cancels every pending call of that method.
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // The methods the component's class declares in Methods(m).
  const MethodTable& methodTable() const { return *methods_; }

  HookMask Hooks() const { return hooks_; }
  // The registered type this component was made from; nullptr for one added by code.
  const ComponentType* Type() const { return type_; }

 protected:
  Component() = default;
  // Copies carry the authored fields only; the copy belongs to no object yet.
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Scheduler;
  friend class ComponentRegistry;
  friend class TemplateBuilder;
  friend class TemplateFactory;

  void Schedule(std::string_view method, float delay, float repeatRate);

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  const MethodTable* methods_ = nullptr;
  HookMask hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool pendingStart_ = false;
  bool destroyed_ = false;
  bool scheduled_ = false;
  int hookSlots_[kFrameHookCount] = {-1, -1, -1};
  std::vector<ScheduledCall> scheduledCalls_;
};

template <class T>
constexpr HookMask HooksOf() {
  using Base = Component;
  HookMask mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Base::*)()>) mask |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Base::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Base::*)()>) {
    mask |= kHookFixedUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Base::*)()>) {
    mask |= kHookLateUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Base::*)(Collider&)>) {
    mask |= kHookTriggerEnter;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Base::*)(Collider&)>) {
    mask |= kHookTriggerExit;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Base::*)(Collider&)>) {
    mask |= kHookCollisionEnter;
  }
  return mask;
}

}  // namespace velkor::platform
