/*
 * Renders a queue of clips on one background thread and hands the results back in batches. The
 * mutex guards the queue, the finished list and the working flag, but is released during a render,
 * so Prefer and TakeFinished need not wait for one.
 */
#include "platform/audio/clip_synthesiser.h"

#include <algorithm>
#include <utility>

namespace velkor::platform {

ClipSynthesiser::ClipSynthesiser(std::vector<ClipSynthesis> queue)
    : queue_(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end())),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

void ClipSynthesiser::Prefer(std::string_view name) {
  const std::lock_guard lock(mutex_);
  const auto found = std::find_if(queue_.begin(), queue_.end(),
                                  [name](const ClipSynthesis& synthesis) { return synthesis.name == name; });
  // With a, b, c queued, preferring c gives c, a, b. A clip already being rendered has left the
  // queue and is not found.
  if (found != queue_.end()) std::rotate(queue_.begin(), found, found + 1);
}

std::vector<SynthesisedClip> ClipSynthesiser::TakeFinished() {
  std::vector<SynthesisedClip> taken;
  const std::lock_guard lock(mutex_);
  taken.swap(finished_);
  return taken;
}

void ClipSynthesiser::Wait() {
  std::unique_lock lock(mutex_);
  allFinished_.wait(lock, [this] { return !working_; });
}

void ClipSynthesiser::Run(std::stop_token stop) {
  for (;;) {
    ClipSynthesis next;
    {
      const std::lock_guard lock(mutex_);
      if (queue_.empty() || stop.stop_requested()) {
        working_ = false;
        allFinished_.notify_all();
        return;
      }
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    std::vector<std::int16_t> samples = next.render(stop);
    // A stopped render's samples are incomplete, so they are dropped; the next round sees the
    // stop, clears `working_` and wakes Wait.
    if (stop.stop_requested()) continue;
    const std::lock_guard lock(mutex_);
    finished_.push_back({std::move(next.name), std::move(samples)});
  }
}

}  // namespace velkor::platform
