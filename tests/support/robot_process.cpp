/*
 * Forks and turns the child into a headless robot run, returning at once so the caller can wait
 * for it or signal it by pid.
 */
#include "support/robot_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace velkor::testing {

pid_t StartRobotRun(const char* binary, const std::filesystem::path& dataDir, int level, int seed) {
  // The texts are made before the fork: allocating in the child could hang if another thread held
  // the heap's lock.
  const std::string levelText = std::to_string(level);
  const std::string seedText = std::to_string(seed);
  const std::string dataText = dataDir.string();
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execl(binary, binary, "--headless", "--autopilot", "--play", "--level", levelText.c_str(), "--seed",
          seedText.c_str(), "--data-dir", dataText.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  return child;
}

}  // namespace velkor::testing
