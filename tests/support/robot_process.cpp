/*
 * Starts the game binary as a silenced child process and waits for it with a time bound; the pid
 * that the first call returns is what the second one waits on and reaps.
 */
#include "support/robot_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace velkor::testing {

pid_t StartRobotRun(const char* binary, const std::filesystem::path& dataDir, int level, int seed) {
  const std::string levelText = std::to_string(level);
  const std::string seedText = std::to_string(seed);
  const std::string dataText = dataDir.string();
  // The texts are built before the fork, so the child only makes system calls until execl replaces
  // it.
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execl(binary, binary, "--headless", "--autopilot", "--play", "--level", levelText.c_str(), "--seed",
          seedText.c_str(), "--data-dir", dataText.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
  }
  return child;
}

bool WaitForEnd(pid_t child, std::chrono::milliseconds bound, int& status) {
  // A process's pidfd reads as ready once the process has ended. Through the system
  // call: glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (ended < 0) return false;
  pollfd watch{.fd = ended, .events = POLLIN, .revents = 0};
  const bool done = poll(&watch, 1, static_cast<int>(bound.count())) == 1;
  close(ended);
  return done && waitpid(child, &status, 0) == child;
}

}  // namespace velkor::testing
