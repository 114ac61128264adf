#pragma once

#include <cstdint>

namespace velkor {

// The saved record of one level; the list index is the level index.
struct SavedLevel {
  std::int32_t id = 0;
  std::int32_t bestScore = 0;
  bool isUnlocked = false;

  bool operator==(const SavedLevel&) const = default;
};

struct GameState {
  std::int32_t activeLevel = 0;
  std::int32_t activeControlScheme = 0;
  // A ControlType value: 0 ByButton, 1 ByAcceloromet.
  std::int32_t typeControl = 0;

  bool operator==(const GameState&) const = default;
};

}  // namespace velkor
