#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace velkor::platform {

// Hands work from other threads (the advertising service's) to the main thread:
// any thread posts, the main thread runs what was posted once a frame.
class MainThreadQueue {
 public:
  // Any thread.
  void Post(std::function<void()> task);
  // Main thread: runs the tasks posted before this call, oldest first. Tasks posted
  // while they run wait for the next call. Returns how many ran.
  std::size_t RunPending();
  // Blocks until at least `count` tasks wait or the timeout passes; true when they do.
  bool WaitForPending(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable posted_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace velkor::platform
