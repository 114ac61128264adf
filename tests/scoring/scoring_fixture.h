#pragma once


#include "platform/core/time.h"
#include "support/controller_fixture.h"

namespace velkor::testing {

// A run of the game with the means to step to a point of game time and to count
// physics steps.
class ScoringTest : public ControllerTest {
 protected:
  // Frames until `count` more physics steps have run; a frame of 1/60 s holds at most
  // one step of 0.02 s.
  void StepPhysics(int count) {
    const double until = platform::Time::FixedTime() + (count - 0.5) * platform::Time::FixedDeltaTime();
    while (platform::Time::FixedTime() < until) StepFrames(1);
  }

  // Frames until the game time has reached `seconds`: long frames of 0.16 s (as many
  // physics steps as a frame may hold) while far from it, then frames of 1/60 s.
  void StepToGameTime(double seconds) {
    constexpr float kLongFrame = 0.16f;
    while (platform::Time::GameTime() < seconds - 2 * kLongFrame) game().engine().Step(kLongFrame);
    while (platform::Time::GameTime() < seconds - 1e-6) StepFrames(1);
  }
};

}  // namespace velkor::testing
