#pragma once

#include <stdexcept>

namespace velkor::platform {

// A file or database of the persistent data folder could not be read or written. The
// message names the file and the reason.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velkor::platform
