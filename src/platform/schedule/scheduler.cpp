#include "platform/schedule/scheduler.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace velkor::platform {

void Scheduler::Track(Component& component) { owners_.emplace_back(&component); }

void Scheduler::RunDue(double gameTime) {
  due_.clear();
  std::erase_if(owners_, [&](const Ref<Component>& owner) {
    Component* component = owner.Get();
    if (component == nullptr || component->scheduledCalls_.empty()) {
      if (component != nullptr) component->scheduled_ = false;
      return true;
    }
    for (const ScheduledCall& call : component->scheduledCalls_) {
      if (call.dueTime <= gameTime) due_.push_back({call.dueTime, call.sequence, owner});
    }
    return false;
  });
  std::sort(due_.begin(), due_.end(), [](const DueCall& a, const DueCall& b) {
    return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
  });
  // A call may cancel or schedule others, so each one is looked up again by its
  // sequence number before it runs.
  for (const DueCall& due : due_) {
    Component* component = due.owner.Get();
    if (component == nullptr) continue;
    auto& calls = component->scheduledCalls_;
    const auto found = std::find_if(calls.begin(), calls.end(), [&](const ScheduledCall& call) {
      return call.sequence == due.sequence;
    });
    if (found == calls.end()) continue;
    std::function<void()> action;
    if (found->repeatRate > 0.0f) {
      found->dueTime += found->repeatRate;
      action = found->action;
    } else {
      action = std::move(found->action);
      calls.erase(found);
    }
    action();
  }
}

}  // namespace velkor::platform
