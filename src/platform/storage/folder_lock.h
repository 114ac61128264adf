#pragma once

#include <filesystem>

namespace velkor::platform {

// The claim of one running game on its data folder: an exclusive lock on the file
// "velkor.lock" there, held while the object lives. The lock belongs to the process
// (the kernel drops it when the process ends, even by kill -9), so a folder is never
// left locked by a game that is gone.
class FolderLock {
 public:
  // Takes the folder's lock without waiting, creating the folder and its lock file
  // when missing. Throws FolderInUseError when another process holds it, StorageError
  // when the lock file cannot be opened.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  static constexpr const char* kFileName = "velkor.lock";

 private:
  std::filesystem::path folder_;
  int fd_ = -1;
};

}  // namespace velkor::platform
