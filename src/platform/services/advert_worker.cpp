/*
 * Runs posted tasks one at a time on its own thread: Post pushes onto a mutex-guarded heap and
 * wakes Run, which sleeps until the top task is due and runs it with the mutex released, so a task
 * may itself post.
 */
#include "platform/services/advert_worker.h"

#include <algorithm>

namespace velkor::platform {
namespace {

// Heap order: the task due first (then posted first) is on top.
bool LaterThan(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

}  // namespace

AdvertWorker::AdvertWorker() : thread_([this] { Run(); }) {}

// A task already running finishes before the join returns; whatever is still queued is dropped.
AdvertWorker::~AdvertWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void AdvertWorker::Post(std::chrono::duration<double> delay, std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(delay);
    tasks_.push_back({due, nextSequence_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), LaterThan<Task, Task>);
  }
  changed_.notify_all();
}

void AdvertWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      changed_.wait(lock);
      continue;
    }
    // A copy: the heap may grow (and move) while the lock is released.
    const Clock::time_point due = tasks_.front().due;
    if (Clock::now() < due) {
      // A Post ends this wait early, so a new task due sooner is seen at once.
      changed_.wait_until(lock, due);
      continue;
    }
    std::pop_heap(tasks_.begin(), tasks_.end(), LaterThan<Task, Task>);
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    // Set before unlocking: the popped task has left the heap, so WaitUntilNoneDue would otherwise
    // miss it.
    running_ = true;
    lock.unlock();
    task.run();
    lock.lock();
    running_ = false;
    ran_.notify_all();
  }
}

bool AdvertWorker::WaitUntilNoneDue(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return ran_.wait_for(lock, timeout, [this] {
    return !running_ && (tasks_.empty() || tasks_.front().due > Clock::now());
  });
}

}  // namespace velkor::platform
