#pragma once

#include <functional>

namespace velkor {

// A parameterless action handed to panels and services, run when their event
// happens; an empty one is skipped.
using Action = std::function<void()>;

// Runs the action when it is present. The action is copied first, so it may replace
// the stored one while it runs.
inline void RunAction(const Action& action) {
  if (!action) return;
  const Action run = action;
  run();
}

}  // namespace velkor
