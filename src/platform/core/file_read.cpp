#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace velkor::platform {
namespace {

// Closes the descriptor whichever way the read ends.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void Unreadable(int error) { throw FileReadError(std::strerror(error), false); }

[[noreturn]] void TooLarge(std::size_t maxBytes) {
  throw FileReadError("larger than " + std::to_string(maxBytes) + " bytes", true);
}

}  // namespace

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK only keeps the open from waiting for a pipe's writer; regular files
  // read as usual.
  const OpenFile in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (in.fd() < 0) Unreadable(errno);
  struct stat status {};
  if (::fstat(in.fd(), &status) != 0) Unreadable(errno);
  if (S_ISDIR(status.st_mode)) Unreadable(EISDIR);
  if (!S_ISREG(status.st_mode)) throw FileReadError("not a regular file", false);
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) TooLarge(maxBytes);
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (true) {
    // One byte more than the size seen, to notice a file that grew since.
    if (done == bytes.size()) {
      if (done >= maxBytes + 1) TooLarge(maxBytes);
      bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    }
    const ssize_t count = ::read(in.fd(), bytes.data() + done, bytes.size() - done);
    if (count < 0) {
      if (errno == EINTR) continue;
      Unreadable(errno);
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  if (done > maxBytes) TooLarge(maxBytes);
  bytes.resize(done);
  return bytes;
}

}  // namespace velkor::platform
