#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace velkor::platform {

class Component;

// Runs components' named delayed and repeating calls on game time. The calls live
// on their component, so they end with it; the scheduler only keeps the list of
// components that have some.
class Scheduler {
 public:
  void Track(Component& component);
  std::uint64_t NextSequence() { return ++sequence_; }
  // Runs every call due at `gameTime`, earliest first, each at most once.
  void RunDue(double gameTime);

 private:
  struct DueCall {
    double dueTime;
    std::uint64_t sequence;
    Ref<Component> owner;
  };

  std::vector<Ref<Component>> owners_;
  std::vector<DueCall> due_;
  std::uint64_t sequence_ = 0;
};

}  // namespace velkor::platform
