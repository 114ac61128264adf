#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velkor::platform {

// The advertising service's own thread: runs posted tasks after their delay, earliest
// first and in posting order for equal times. Stopping drops the tasks not yet due.
class AdvertWorker {
 public:
  AdvertWorker();
  ~AdvertWorker();
  AdvertWorker(const AdvertWorker&) = delete;
  AdvertWorker& operator=(const AdvertWorker&) = delete;

  void Post(std::chrono::duration<double> delay, std::function<void()> task);

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    std::uint64_t sequence = 0;
    std::function<void()> run;
  };

  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Task> tasks_;  // a heap, earliest on top
  std::uint64_t nextSequence_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts after the members above exist
};

}  // namespace velkor::platform
