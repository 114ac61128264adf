#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include "platform/engine/engine_system.h"

namespace velkor {

// Counts the physics steps of a run and, given a stream, writes one CSV row per step
// after its contacts: the controller's state, the ship's pose and flight values, the
// score, the clock and the coin total. Booleans are 0/1, the state by name, floats
// with 4 decimals, so the same run gives the same bytes.
class RunTrace final : public platform::EngineSystem {
 public:
  static constexpr const char* kHeader =
      "step,time,state,x,y,z,yaw,currentForwardForce,ForwardForce,CurrentBoost,slideBrake,slideAngle,"
      "isOnGround,currentFall,isBoosting,rolling,horizontalInput,driftInput,currentScore,currScoreMultiple,"
      "timePlay,coins";

  // Without a stream only the steps are counted.
  explicit RunTrace(std::unique_ptr<std::ostream> out = nullptr);

  void AfterFixedStep() override;
  std::int64_t steps() const { return steps_; }
  // Flushes the rows: 0 when all were written, else the error number of the first
  // write that failed (a full disk).
  int Finish();

 private:
  // Notes why the stream first failed, while errno still tells.
  void NoteFailure();

  std::unique_ptr<std::ostream> out_;
  std::int64_t steps_ = 0;
  int failure_ = 0;
};

}  // namespace velkor
