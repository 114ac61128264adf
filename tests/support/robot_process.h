#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>

namespace velkor::testing {

// Starts `binary --headless --autopilot --play --level N --seed S --data-dir DIR` as a
// child process with its output silenced; the child's pid, or -1 when it cannot start.
pid_t StartRobotRun(const char* binary, const std::filesystem::path& dataDir, int level, int seed);

// Waits at most `bound` for the child `child` to end; when it ends, reaps it, sets
// `status` and returns true. False while it still runs at the bound.
bool WaitForEnd(pid_t child, std::chrono::milliseconds bound, int& status);

}  // namespace velkor::testing
