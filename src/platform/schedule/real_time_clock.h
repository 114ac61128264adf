#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/object.h"

namespace velkor::platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine };

float Evaluate(Ease ease, float t);

using RealTimeId = std::uint64_t;

// Timers and float tweens on real time: they run on while the time scale is 0.
// Each belongs to an owner object and ends silently when the owner is destroyed.
// Like delayed calls, an entry counts real time from the frame after the one that
// started it, so a 0 s timer started in Update fires in the next frame.
class RealTimeClock {
 public:
  RealTimeId After(const Object& owner, float seconds, std::function<void()> action);
  // Calls apply(value) every frame with value going from `from` to `to` over
  // `duration`, then onComplete.
  RealTimeId Tween(const Object& owner, float from, float to, float duration, Ease ease,
                   std::function<void(float)> apply, std::function<void()> onComplete = {});
  void Kill(RealTimeId id);
  // Ends every timer and tween of the owner without completing them.
  void Kill(const Object& owner);
  bool IsRunning(RealTimeId id) const;
  void Advance(float realSeconds);

 private:
  struct Entry {
    RealTimeId id;
    ObjectHandle owner;
    double elapsed = 0.0;  // summed in double, so whole frames add up to whole seconds
    float duration = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    Ease ease = Ease::Linear;
    std::function<void(float)> apply;  // empty for a plain timer
    std::function<void()> onComplete;
    std::int64_t startFrame = 0;  // not advanced in the frame that started it
    bool killed = false;
  };

  void Start(Entry entry);

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // started while advancing; joined after
  RealTimeId nextId_ = 0;
  bool advancing_ = false;
};

}  // namespace velkor::platform
