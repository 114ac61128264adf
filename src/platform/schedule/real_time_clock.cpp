/*
 * Runs timers and tweens by adding each frame's real seconds to the live entries and firing their
 * callbacks once the duration is reached. After and Tween fill an Entry and hand it to Start, and
 * Advance moves the entries on. Kills only set a flag and entries started from a callback wait in
 * added_, so a callback never resizes the list being walked; Advance sweeps and merges at its end.
 */
#include "platform/schedule/real_time_clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/time.h"

namespace velkor::platform {
namespace {

// As for delayed calls: frames that add up to a duration on paper (60 of 1/60 s for
// 1 s) may fall short of it by a little in binary.
constexpr double kDueTolerance = 1e-6;

}  // namespace

// Turns progress into an eased fraction. Progress outside 0 to 1 is clamped first, so no curve
// overshoots. InOutQuad joins two halves at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
  }
  return t;
}

RealTimeId RealTimeClock::After(const Object& owner, float seconds, std::function<void()> action) {
  Entry entry;
  // Ids count up from 1, so 0 matches no entry.
  entry.id = ++nextId_;
  entry.owner = owner.Handle();
  entry.duration = seconds;
  entry.onComplete = std::move(action);
  Start(std::move(entry));
  return nextId_;
}

RealTimeId RealTimeClock::Tween(const Object& owner, float from, float to, float duration,
                                Ease ease, std::function<void(float)> apply,
                                std::function<void()> onComplete) {
  Entry entry;
  entry.id = ++nextId_;
  entry.owner = owner.Handle();
  entry.duration = duration;
  entry.from = from;
  entry.to = to;
  entry.ease = ease;
  entry.apply = std::move(apply);
  entry.onComplete = std::move(onComplete);
  Start(std::move(entry));
  return nextId_;
}

void RealTimeClock::Start(Entry entry) {
  entry.startFrame = Time::FrameCount();
  (advancing_ ? added_ : entries_).push_back(std::move(entry));
}

void RealTimeClock::Kill(RealTimeId id) {
  for (auto* list : {&entries_, &added_}) {
    for (Entry& entry : *list) {
      if (entry.id == id) entry.killed = true;
    }
  }
}

void RealTimeClock::Kill(const Object& owner) {
  for (auto* list : {&entries_, &added_}) {
    for (Entry& entry : *list) {
      if (entry.owner == owner.Handle()) entry.killed = true;
    }
  }
}

bool RealTimeClock::IsRunning(RealTimeId id) const {
  for (const auto* list : {&entries_, &added_}) {
    for (const Entry& entry : *list) {
      // An entry whose owner was destroyed still counts as running until Advance meets it and
      // flags it.
      if (entry.id == id) return !entry.killed;
    }
  }
  return false;
}

void RealTimeClock::Advance(float realSeconds) {
  advancing_ = true;
  const std::int64_t frame = Time::FrameCount();
  // Callbacks may kill entries (a flag only) or start new ones, which wait in added_,
  // so entries_ keeps its place while it is walked.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (entry.killed || entry.startFrame == frame) continue;
    if (Object::Resolve(entry.owner) == nullptr) {
      entry.killed = true;
      continue;
    }
    entry.elapsed += realSeconds;
    const bool done = entry.elapsed + kDueTolerance >= entry.duration;
    if (entry.apply) {
      // A finished tween takes t = 1, even when the tolerance ended it a hair early. With frames
      // of 0.4 s, a 1 s tween sees 0.4, 0.8 and then 1. A zero duration never reaches the
      // division.
      const float t = done || entry.duration <= 0.0f ? 1.0f : static_cast<float>(entry.elapsed / entry.duration);
      entry.apply(entry.from + (entry.to - entry.from) * Evaluate(entry.ease, t));
    }
    // apply may have killed this entry or destroyed its owner, and in both cases onComplete must
    // not run. The flag is set before the callback, so IsRunning is already false inside it.
    if (done && !entry.killed) {
      entry.killed = true;
      if (entry.onComplete && Object::Resolve(entry.owner) != nullptr) {
        std::function<void()> complete = std::move(entry.onComplete);
        complete();
      }
    }
  }
  advancing_ = false;
  std::erase_if(entries_, [](const Entry& entry) { return entry.killed; });
  // An entry killed while it waited is moved over too; the next Advance skips it and then sweeps
  // it out.
  for (Entry& entry : added_) entries_.push_back(std::move(entry));
  added_.clear();
}

}  // namespace velkor::platform
