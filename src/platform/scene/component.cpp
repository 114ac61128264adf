/*
 * Keeps a component's enabled flag and its list of delayed calls. Names are resolved through the
 * class's method table, and the resulting Method address identifies a call when it is cancelled or
 * queried. Scheduling also hands the component to the current world's scheduler.
 */
#include "platform/scene/component.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/method_table.h"
#include "platform/scene/world.h"
#include "platform/schedule/scheduler.h"

namespace velkor::platform {

// Type and hooks start at their defaults here, and ComponentRegistry::Clone fills them in
// afterwards. Pending calls are not carried over.
Component::Component(const Component& other)
    : Object(other), methods_(other.methods_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag is stored.
  if (gameObject_ != nullptr) World::Current().lifecycle().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::Invoke(std::string_view method, float delay) { Schedule(method, delay, 0.0f); }

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  // A negative rate becomes 0, the mark of a single call.
  Schedule(method, delay, std::max(repeatRate, 0.0f));
}

void Component::Schedule(std::string_view method, float delay, float repeatRate) {
  // The lookup comes before the destroyed check, so a wrong name throws even on a destroyed
  // component.
  const Method& called = methods_->RequireParameterless(method);
  if (destroyed_) return;
  Scheduler& scheduler = World::Current().scheduler();
  // At game time 10 a delay of 2 gives a due time of 12, while a delay of -1 counts as 0 and gives
  // 10.
  scheduledCalls_.push_back({&called, Time::GameTime() + std::max(delay, 0.0f), repeatRate,
                             scheduler.NextSequence(), Time::FrameCount()});
  // The flag keeps a component with several pending calls from being tracked twice.
  if (!scheduled_) {
    scheduled_ = true;
    scheduler.Track(*this);
  }
}

void Component::CancelInvoke(std::string_view method) {
  const Method* cancelled = &methods_->RequireParameterless(method);
  std::erase_if(scheduledCalls_,
                [cancelled](const ScheduledCall& call) { return call.method == cancelled; });
}

void Component::CancelInvoke() { scheduledCalls_.clear(); }

bool Component::IsInvoking(std::string_view method) const {
  const Method* asked = &methods_->RequireParameterless(method);
  return std::any_of(scheduledCalls_.begin(), scheduledCalls_.end(),
                     [asked](const ScheduledCall& call) { return call.method == asked; });
}

bool Component::IsInvoking() const { return !scheduledCalls_.empty(); }

}  // namespace velkor::platform
