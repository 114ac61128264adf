#include "platform/schedule/scheduler.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/scene/component.h"
#include "platform/scene/method_table.h"

namespace velkor::platform {
namespace {

// Float frame lengths that add up to the due time on paper (three frames of 0.1 s
// for a 0.3 s delay) fall a few nanoseconds short in binary; they count as reaching it.
constexpr double kDueTolerance = 1e-6;

const MethodArgument kNoArgument;

}  // namespace

void Scheduler::Track(Component& component) { owners_.emplace_back(&component); }

void Scheduler::RunDue() {
  if (Time::TimeScale() <= 0.0f) return;
  const double reached = Time::GameTime() + kDueTolerance;
  const std::int64_t frame = Time::FrameCount();
  due_.clear();
  std::erase_if(owners_, [&](const Ref<Component>& owner) {
    Component* component = owner.Get();
    if (component == nullptr || component->scheduledCalls_.empty()) {
      if (component != nullptr) component->scheduled_ = false;
      return true;
    }
    for (const ScheduledCall& call : component->scheduledCalls_) {
      if (call.dueTime <= reached && call.frame != frame) {
        due_.push_back({call.dueTime, call.sequence, owner});
      }
    }
    return false;
  });
  std::sort(due_.begin(), due_.end(), [](const DueCall& a, const DueCall& b) {
    return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
  });
  // A call may cancel or schedule others, or pause the game, so each one is looked up
  // again by its sequence number before it runs.
  for (const DueCall& due : due_) {
    if (Time::TimeScale() <= 0.0f) break;
    Component* component = due.owner.Get();
    if (component == nullptr) continue;
    auto& calls = component->scheduledCalls_;
    const auto found = std::find_if(calls.begin(), calls.end(), [&](const ScheduledCall& call) {
      return call.sequence == due.sequence;
    });
    if (found == calls.end()) continue;
    const Method* method = found->method;
    if (found->repeatRate > 0.0f) {
      found->dueTime += found->repeatRate;
    } else {
      calls.erase(found);
    }
    method->call(*component, kNoArgument);
  }
}

}  // namespace velkor::platform
