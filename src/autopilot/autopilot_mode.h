#pragma once

#include <optional>
#include <string_view>

namespace velkor {

// Which of the pad's buttons the robot driver may press: the arrows only (Basic), the
// arrows and drift (Drift), or every button, the super turn and the roll too (Full).
enum class AutopilotMode { Basic, Drift, Full };

// The mode a command-line name gives ("basic", "drift", "full"); nothing for another.
inline std::optional<AutopilotMode> AutopilotModeNamed(std::string_view name) {
  if (name == "basic") return AutopilotMode::Basic;
  if (name == "drift") return AutopilotMode::Drift;
  if (name == "full") return AutopilotMode::Full;
  return std::nullopt;
}

}  // namespace velkor
