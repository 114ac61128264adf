#pragma once

#include <stdexcept>

namespace velkor::platform {

// A failure of the sound output or of a sound file, with one line that says what.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velkor::platform
