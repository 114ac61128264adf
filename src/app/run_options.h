#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "autopilot/autopilot_mode.h"

namespace velkor {

// One frame of a run that counts frames (headless, or --frames in a window).
inline constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
// The longest run the command line asks for: a day, in seconds (--seconds) and in
// frames of 1/60 s (--frames).
inline constexpr double kMaxRunSeconds = 86400.0;
inline constexpr int kMaxRunFrames = 86400 * 60;

// What every run of the game is given on the command line.
struct RunOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // --data-dir; empty for the default folder
  int frames = 0;                 // stop after this many frames of 1/60 s; 0 runs on
  std::uint64_t seed = 0;
  std::filesystem::path inputFile;  // headless: scripted input timeline (JSON)
  std::optional<int> level;         // --level: picked as the level list picks it
  bool play = false;                // --play: the play button pressed once the level stands
  // --autopilot [MODE]: the robot driver holds the pad's buttons its mode allows.
  std::optional<AutopilotMode> autopilot;
};

}  // namespace velkor
