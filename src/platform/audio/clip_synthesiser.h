#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/clip_library.h"

namespace velkor::platform {

struct SynthesisedClip {
  std::string name;
  std::vector<std::int16_t> samples;
};

// Synthesises clips on a thread of its own, in their order unless one is preferred,
// and keeps each result until the main thread takes it. Destroying it stops the work:
// the clip in hand is cut short and dropped.
class ClipSynthesiser {
 public:
  explicit ClipSynthesiser(std::vector<ClipSynthesis> queue);
  ClipSynthesiser(const ClipSynthesiser&) = delete;
  ClipSynthesiser& operator=(const ClipSynthesiser&) = delete;

  // Moves the named clip, if it is still to come, to the front of the queue.
  void Prefer(std::string_view name);
  // The clips finished since the last call.
  std::vector<SynthesisedClip> TakeFinished();
  // Blocks until every clip is finished.
  void Wait();

 private:
  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable allFinished_;
  std::deque<ClipSynthesis> queue_;
  std::vector<SynthesisedClip> finished_;
  bool working_ = true;
  std::jthread thread_;  // last: it starts once everything above is set, and stops first
};

}  // namespace velkor::platform
