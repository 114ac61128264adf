#pragma once

#include <cstdint>

namespace velkor::platform {

// The clock's values between two frames: with them a run can be started again from
// the very clock it had (a replay of a run that began in the middle of a session).
struct ClockState {
  double gameTime = 0.0;
  double fixedTime = 0.0;
  double realTime = 0.0;
  // Game time handed to the fixed steps and not yet stepped.
  double fixedAccumulator = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  // The time scale the current frame began with (a pause pressed during the frame
  // changes timeScale, not the frame's length).
  float frameTimeScale = 1.0f;
  std::int64_t frameCount = 0;

  bool operator==(const ClockState&) const = default;
};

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
  static float FrameTimeScale();
  static std::int64_t FrameCount();
  static bool InFixedStep();

  // The clock now, and as it stood before the current frame began.
  static ClockState State();
  static ClockState StateAtFrameStart();
  // Sets the clock to a state taken between frames.
  static void Restore(const ClockState& state);

  // Used by the frame loop only.
  static void Reset();
  static void BeginFrame(float realSeconds);
  static double FixedAccumulator();
  static void SetFixedAccumulator(double seconds);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace velkor::platform
