#include "platform/scene/component.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/world.h"
#include "platform/schedule/scheduler.h"

namespace velkor::platform {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_ != nullptr) World::Current().lifecycle().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> action) {
  Schedule(name, delay, 0.0f, std::move(action));
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate,
                                std::function<void()> action) {
  Schedule(name, delay, std::max(repeatRate, 0.0f), std::move(action));
}

void Component::Schedule(std::string_view name, float delay, float repeatRate,
                         std::function<void()> action) {
  if (destroyed_) return;
  Scheduler& scheduler = World::Current().scheduler();
  scheduledCalls_.push_back({std::string(name), Time::GameTime() + std::max(delay, 0.0f),
                             repeatRate, scheduler.NextSequence(), std::move(action)});
  if (!scheduled_) {
    scheduled_ = true;
    scheduler.Track(*this);
  }
}

void Component::CancelInvoke(std::string_view name) {
  std::erase_if(scheduledCalls_, [name](const ScheduledCall& call) { return call.name == name; });
}

void Component::CancelInvoke() { scheduledCalls_.clear(); }

bool Component::IsInvoking(std::string_view name) const {
  return std::any_of(scheduledCalls_.begin(), scheduledCalls_.end(),
                     [name](const ScheduledCall& call) { return call.name == name; });
}

bool Component::IsInvoking() const { return !scheduledCalls_.empty(); }

}  // namespace velkor::platform
