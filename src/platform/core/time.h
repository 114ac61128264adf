#pragma once

#include <cstdint>

namespace velkor::platform {

// The engine clock. The frame loop advances it; game code reads it. Game time is
// scaled (time scale 0 stops it), real time is not.
class Time {
 public:
  // Length of the current frame in game time (scaled); inside a fixed step, the step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Length of one fixed physics step in game time.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Game time since start, in seconds.
  static double GameTime();
  // Game time of the physics clock: the fixed steps run so far (inside a step, that
  // step included) times their length.
  static double FixedTime();
  // Real time since start, in seconds; runs on while the time scale is 0.
  static double RealTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::int64_t FrameCount();
  static bool InFixedStep();

  // Used by the frame loop only.
  static void Reset();
  static void BeginFrame(float realSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace velkor::platform
