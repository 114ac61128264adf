#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace velkor::test {

// For its scope, no file of the process can be written, as on a full disk: the
// largest file the process may write is 0 bytes (RLIMIT_FSIZE), and SIGXFSZ is
// ignored, so a write fails with EFBIG instead of ending the process. Unlike taking
// away permissions, this holds for root too.
class FullDisk {
 public:
  FullDisk() {
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("getrlimit failed");
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    const rlimit full{0, previous_.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &full) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

}  // namespace velkor::test
