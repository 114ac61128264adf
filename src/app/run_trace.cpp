/*
 * Counts physics steps and, when it has a stream, turns each one into a CSV row. The constructor
 * writes the header, AfterFixedStep gathers the values from the current controller, its ship and
 * its score, and Finish flushes and reports. The columns follow the same order in kHeader, in the
 * format string and in its arguments, so a new column has to go into all three at the same place.
 */
#include "app/run_trace.h"

#include <fmt/format.h>

#include <cerrno>

#include "core/definitions.h"
#include "core/run_state.h"
#include "flow/controller_roles.h"
#include "persistence/save_data.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "scoring/run_score.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// The ship's values a row shows; all zero while there is no ship.
struct ShipRow {
  platform::Vector3 position{0.0f, 0.0f, 0.0f};
  float yaw = 0.0f;
  float currentForwardForce = 0.0f;
  float ForwardForce = 0.0f;
  float CurrentBoost = 0.0f;
  float slideBrake = 0.0f;
  float slideAngle = 0.0f;
  bool isOnGround = false;
  float currentFall = 0.0f;
  bool isBoosting = false;
  bool rolling = false;
  float horizontalInput = 0.0f;
  bool driftInput = false;
};

ShipRow RowOf(const Vehicle* ship) {
  ShipRow row;
  if (ship == nullptr) return row;
  const platform::Transform& place = ship->transform();
  row.position = place.position();
  row.yaw = place.eulerAngles().y;
  row.currentForwardForce = ship->currentForwardForce;
  row.ForwardForce = ship->ForwardForce;
  row.CurrentBoost = ship->CurrentBoost;
  row.slideBrake = ship->slideBrake;
  // The angle between the ship's direction rotation and its body's rotation, so 0 while the two
  // agree.
  row.slideAngle = platform::Angle(ship->directionRotation, place.rotation());
  row.isOnGround = ship->isOnGround;
  row.currentFall = ship->currentFall;
  row.isBoosting = ship->isBoosting;
  row.rolling = ship->rolling;
  row.horizontalInput = ship->horizontalInput;
  row.driftInput = ship->driftInput;
  return row;
}

}  // namespace

RunTrace::RunTrace(std::unique_ptr<std::ostream> out) : out_(std::move(out)) {
  if (out_) *out_ << kHeader << '\n';
}

int RunTrace::Finish() {
  if (!out_) return 0;
  // Buffered rows may reach the disk only here, so the check has to follow the flush.
  out_->flush();
  NoteFailure();
  return failure_;
}

void RunTrace::NoteFailure() {
  // Only the first failure is kept, since the stream stays failed and errno may later belong to
  // something else. EIO stands in when errno is 0, so a failure never reads as success.
  if (failure_ == 0 && out_->fail()) failure_ = errno != 0 ? errno : EIO;
}

void RunTrace::AfterFixedStep() {
  // Counted before the stream is tested, so steps() works without one, and the first row carries
  // step 1.
  ++steps_;
  if (!out_) return;
  const std::optional<ControllerRoles> controller = CurrentControllerRoles();
  const RunState* run = controller ? &controller->run : nullptr;
  const RunScore* score = controller ? &controller->runScore : nullptr;
  // Without a controller or ship the row is still written, with zeros for the ship and MainMenu as
  // the state when there is no controller, so no step is missing from the trace.
  const ShipRow ship = RowOf(run != nullptr ? run->playerControl.Get() : nullptr);
  const State state = run != nullptr ? run->state : State::MainMenu;
  *out_ << fmt::format(
      "{},{:.4f},{},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:d},{:.4f},{:d},{:d},{:.4f},{:d},"
      "{},{},{},{}\n",
      steps_, platform::Time::FixedTime(), ToString(state), ship.position.x, ship.position.y, ship.position.z,
      ship.yaw, ship.currentForwardForce, ship.ForwardForce, ship.CurrentBoost, ship.slideBrake, ship.slideAngle,
      static_cast<int>(ship.isOnGround), ship.currentFall, static_cast<int>(ship.isBoosting),
      static_cast<int>(ship.rolling), ship.horizontalInput, static_cast<int>(ship.driftInput),
      score != nullptr ? score->currentScore : 0, score != nullptr ? score->currScoreMultiple : 0,
      run != nullptr ? run->timePlay : 0, SaveData::NumCoins());
  NoteFailure();
}

}  // namespace velkor
