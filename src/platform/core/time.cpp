/*
 * Keeps the one engine clock behind the static Time calls. BeginFrame snapshots the old state,
 * then advances real time, game time and the frame count. BeginFixedStep and EndFixedStep bracket
 * each physics step, advancing fixed time and switching what DeltaTime reports. The step length
 * and the in-step flag live outside ClockState, so a saved state carries neither.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace velkor::platform {
namespace {

constexpr float kDefaultFixedStep = 0.02f;

struct Clock {
  ClockState state;
  // The state as the current frame began.
  ClockState frameStart;
  float fixedDeltaTime = kDefaultFixedStep;
  bool inFixedStep = false;
};

Clock clock;

}  // namespace

float Time::DeltaTime() { return clock.inFixedStep ? clock.fixedDeltaTime : clock.state.deltaTime; }
float Time::UnscaledDeltaTime() { return clock.state.unscaledDeltaTime; }
float Time::FixedDeltaTime() { return clock.fixedDeltaTime; }
// The floor keeps the step above zero, so each fixed step uses up some of the accumulated time.
void Time::SetFixedDeltaTime(float seconds) { clock.fixedDeltaTime = std::max(seconds, 0.0001f); }
double Time::GameTime() { return clock.state.gameTime; }
double Time::FixedTime() { return clock.state.fixedTime; }
double Time::RealTime() { return clock.state.realTime; }
float Time::TimeScale() { return clock.state.timeScale; }
void Time::SetTimeScale(float scale) { clock.state.timeScale = std::max(scale, 0.0f); }
float Time::FrameTimeScale() { return clock.state.frameTimeScale; }
std::int64_t Time::FrameCount() { return clock.state.frameCount; }
bool Time::InFixedStep() { return clock.inFixedStep; }

ClockState Time::State() { return clock.state; }
ClockState Time::StateAtFrameStart() { return clock.frameStart; }

// Sets both copies, so StateAtFrameStart agrees with State until the next BeginFrame.
void Time::Restore(const ClockState& state) {
  clock.state = state;
  clock.frameStart = state;
  clock.inFixedStep = false;
}

void Time::Reset() {
  // The step length outlives a reset; the rest returns to its defaults.
  const float fixedStep = clock.fixedDeltaTime;
  clock = Clock{};
  clock.fixedDeltaTime = fixedStep;
}

void Time::BeginFrame(float realSeconds) {
  // Copied before anything advances, or the snapshot would already hold the new frame.
  clock.frameStart = clock.state;
  ClockState& state = clock.state;
  state.unscaledDeltaTime = realSeconds;
  state.frameTimeScale = state.timeScale;
  // With 0.1 real seconds at scale 0.5, game time gains 0.05 and real time 0.1.
  state.deltaTime = realSeconds * state.timeScale;
  state.realTime += realSeconds;
  state.gameTime += state.deltaTime;
  ++state.frameCount;
}

double Time::FixedAccumulator() { return clock.state.fixedAccumulator; }
void Time::SetFixedAccumulator(double seconds) { clock.state.fixedAccumulator = seconds; }

void Time::BeginFixedStep() {
  clock.inFixedStep = true;
  clock.state.fixedTime += clock.fixedDeltaTime;
}
void Time::EndFixedStep() { clock.inFixedStep = false; }

}  // namespace velkor::platform
