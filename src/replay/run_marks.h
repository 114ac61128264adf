#pragma once

#include <cstdint>
#include <optional>

#include "core/definitions.h"

// The moments the game marks in a run's input recording (platform::Input::Mark), for
// a replay to repeat at the same point of the same frame.
namespace velkor::RunMarks {

// The run was started after its first frame had begun (a click in the window or a
// timeline's): a replay starts it at that point of its first frame.
inline constexpr std::uint32_t kStart = 1;

// The controls changed scheme or type during the run (the pause screen's button, the
// settings panel).
struct Controls {
  InputScheme scheme = InputScheme::MobileDpad;
  ControlType type = ControlType::ByButton;
};

inline constexpr std::uint32_t kControlsKind = 2;

inline std::uint32_t Encode(const Controls& controls) {
  return (kControlsKind << 16) | (static_cast<std::uint32_t>(controls.scheme) << 8) |
         static_cast<std::uint32_t>(controls.type);
}

// The controls a mark names; nullopt for another kind of mark or values no scheme or
// type has.
inline std::optional<Controls> ControlsOf(std::uint32_t code) {
  const std::uint32_t scheme = (code >> 8) & 0xFF;
  const std::uint32_t type = code & 0xFF;
  if ((code >> 16) != kControlsKind || scheme > static_cast<std::uint32_t>(InputScheme::PS4) ||
      type > static_cast<std::uint32_t>(ControlType::ByAcceloromet)) {
    return std::nullopt;
  }
  return Controls{static_cast<InputScheme>(scheme), static_cast<ControlType>(type)};
}

}  // namespace velkor::RunMarks
