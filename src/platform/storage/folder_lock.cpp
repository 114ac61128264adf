/*
 * Claims a data folder through a non-blocking flock on a file inside it, held by the open
 * descriptor until destruction; each failure throws, so a constructed object holds the lock.
 */
#include "platform/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/storage_error.h"

namespace velkor::platform {

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw StorageError(fmt::format("cannot create data folder {}: {}", folder.string(), error.message()));
  }
  const std::filesystem::path file = folder / kFileName;
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and with it the
  // lock.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    throw StorageError(fmt::format("cannot open the data folder's lock {}: {}", file.string(), std::strerror(errno)));
  }
  int status = 0;
  while ((status = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (status != 0) {
    // Saved first, since close may change errno. The destructor does not run after a throwing
    // constructor, so the descriptor is closed here.
    const int reason = errno;
    ::close(fd_);
    if (reason == EWOULDBLOCK) {
      throw FolderInUseError(fmt::format("the data folder {} is in use by another game", folder.string()));
    }
    throw StorageError(fmt::format("cannot lock the data folder {}: {}", folder.string(), std::strerror(reason)));
  }
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace velkor::platform
