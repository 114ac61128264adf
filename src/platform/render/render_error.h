#pragma once

#include <stdexcept>

namespace velkor::platform {

// A failure of the window or the graphics driver, with one line that says what.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown when no display can be opened.
class NoDisplayError : public RenderError {
 public:
  NoDisplayError() : RenderError("no display found; use --headless for a run without a window") {}
};

}  // namespace velkor::platform
