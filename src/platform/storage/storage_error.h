#pragma once

#include <stdexcept>

namespace velkor::platform {

// A file or database of the persistent data folder could not be read or written. The
// message names the file and the reason.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The preferences file opens but is no store this program can read: not a database,
// damaged pages, cut short, or tables of another layout.
class DamagedStoreError : public StorageError {
 public:
  using StorageError::StorageError;
};

// Another running game holds the data folder (its lock, folder_lock.h).
class FolderInUseError : public StorageError {
 public:
  using StorageError::StorageError;
};

}  // namespace velkor::platform
