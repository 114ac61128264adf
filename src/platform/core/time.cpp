/*
 * Keeps one clock for the whole program. BeginFrame advances real and game time once per frame,
 * while BeginFixedStep and EndFixedStep bracket each physics step and advance the fixed clock
 * separately. The getters only read that shared state.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace velkor::platform {
namespace {

constexpr float kDefaultFixedStep = 0.02f;

struct Clock {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = kDefaultFixedStep;
  double gameTime = 0.0;
  double fixedTime = 0.0;
  double realTime = 0.0;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

Clock clock;

}  // namespace

float Time::DeltaTime() { return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime; }
float Time::UnscaledDeltaTime() { return clock.unscaledDeltaTime; }
float Time::FixedDeltaTime() { return clock.fixedDeltaTime; }
// The floor keeps the step positive, so each fixed step uses up some of the frame's time.
void Time::SetFixedDeltaTime(float seconds) { clock.fixedDeltaTime = std::max(seconds, 0.0001f); }
double Time::GameTime() { return clock.gameTime; }
double Time::FixedTime() { return clock.fixedTime; }
double Time::RealTime() { return clock.realTime; }
float Time::TimeScale() { return clock.timeScale; }
void Time::SetTimeScale(float scale) { clock.timeScale = std::max(scale, 0.0f); }
std::int64_t Time::FrameCount() { return clock.frameCount; }
bool Time::InFixedStep() { return clock.inFixedStep; }

// Zeroes the times and the frame count and puts the time scale back to 1, but carries the
// configured step length over.
void Time::Reset() {
  const float fixedStep = clock.fixedDeltaTime;
  clock = Clock{};
  clock.fixedDeltaTime = fixedStep;
}

void Time::BeginFrame(float realSeconds) {
  clock.unscaledDeltaTime = realSeconds;
  // At scale 0.5 a real frame of 0.02 s adds 0.01 s of game time.
  clock.deltaTime = realSeconds * clock.timeScale;
  clock.realTime += realSeconds;
  clock.gameTime += clock.deltaTime;
  ++clock.frameCount;
}

void Time::BeginFixedStep() {
  clock.inFixedStep = true;
  clock.fixedTime += clock.fixedDeltaTime;
}
void Time::EndFixedStep() { clock.inFixedStep = false; }

}  // namespace velkor::platform
