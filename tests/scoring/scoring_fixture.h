#pragma once

#include <string_view>

#include "flow/controller_fixture.h"
#include "platform/core/time.h"

namespace velkor::testing {

// A run of the game with the means to reach the controller's timed operations by
// name and to count physics steps.
class ScoringTest : public ControllerTest {
 protected:
  // One of the controller's operations called by its name, as a delayed call runs it.
  void Call(std::string_view method) { controller().methodTable().RequireParameterless(method).call(controller(), {}); }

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
