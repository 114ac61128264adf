#pragma once

#include <optional>

namespace velkor {

class BestScores;
class ControlReader;
class GhostRace;
class MenuPages;
class RunHud;
class RunRecording;
class RunScore;
struct RunState;

// The run and the roles of the one controller, for what sits above the game (the
// front ends, the robot, tests and benchmarks) and reads or drives them without the
// controller's own header.
struct ControllerRoles {
  RunState& run;
  MenuPages& menuPages;
  RunScore& runScore;
  BestScores& bestScores;
  RunHud& runHud;
  ControlReader& controls;
  RunRecording& runRecording;
  GhostRace& ghostRace;
};

// The current game's controller's; empty while there is none.
std::optional<ControllerRoles> CurrentControllerRoles();

}  // namespace velkor
