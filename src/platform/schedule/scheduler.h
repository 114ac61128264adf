#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace velkor::platform {

class Component;

// Runs components' named delayed and repeating calls on game time. The calls live
// on their component, so they end with it; the scheduler only keeps the list of
// components that have some.
//
// The rule: a call never runs in the frame that scheduled it; nothing runs while the
// time scale is 0; a call due at game time t runs in the first frame whose game time
// has reached t; due calls run earliest first, ties in scheduling order, each at most
// once a frame.
class Scheduler {
 public:
  void Track(Component& component);
  std::uint64_t NextSequence() { return ++sequence_; }
  // Runs the calls due at this frame's game time.
  void RunDue();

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
