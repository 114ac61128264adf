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
  // Blocks until no task is due: every task whose time has come has run, and so have
  // the tasks they posted without a delay. False when the timeout passed first.
  bool WaitUntilNoneDue(std::chrono::milliseconds timeout);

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
  std::condition_variable ran_;  // a task has run
  std::vector<Task> tasks_;  // a heap, earliest on top
  std::uint64_t nextSequence_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts after the members above exist
};

}  // namespace velkor::platform
