#pragma once

#include <sys/types.h>

#include <filesystem>

namespace velkor::testing {

// Starts `binary --headless --autopilot --play --level N --seed S --data-dir DIR` as a
// child process with its output silenced; the child's pid, or -1 when it cannot start.
pid_t StartRobotRun(const char* binary, const std::filesystem::path& dataDir, int level, int seed);

}  // namespace velkor::testing
