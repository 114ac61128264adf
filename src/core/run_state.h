#pragma once

#include <cstdint>

#include "core/definitions.h"
#include "platform/scene/ref.h"

namespace velkor {

class Track;
class Vehicle;

// Where a level run stands. Outside a run (the menus before the first run, or after
// the player went home) it is Menu; the rest follow the run: the countdown, flight
// from the ship's release, the pause screen, and the two ends.
enum class RunPhase : std::int32_t { Menu, Countdown, Flying, Paused, Dead, Completed };

// What the controller knows of the run, filled in by its operations and read by its
// roles, the front ends and the robot, so that nothing learns where the run is from a
// widget.
struct RunState {
  // In the menus or in a level (the trace's `state`).
  State state = State::MainMenu;
  RunPhase phase = RunPhase::Menu;
  // The game-over or level-complete screen shows: the run waits for the player.
  bool endScreenShown = false;
  // The death came from an obstacle, which switches the ship off, not from a fall.
  bool wrecked = false;
  // Level whose scene is loaded or being loaded.
  int currentLevel = 0;
  // Run clock, whole seconds of game time.
  int timePlay = 0;
  platform::Ref<Vehicle> playerControl;
  platform::Ref<Track> currentTrackControl;
};

}  // namespace velkor
