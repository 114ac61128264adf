/*
 * Guards one task list with a mutex: posting appends and wakes waiters, and draining swaps the
 * whole list out.
 */
#include "platform/services/main_thread_queue.h"

namespace velkor::platform {

void MainThreadQueue::Post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
}

std::size_t MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  // The lock is already released, so a task may itself call Post without deadlocking.
  for (auto& task : batch) task();
  return batch.size();
}

bool MainThreadQueue::WaitForPending(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [&] { return tasks_.size() >= count; });
}

}  // namespace velkor::platform
