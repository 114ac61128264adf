#pragma once

#include <span>

#include "autopilot/autopilot_mode.h"
#include "platform/core/math.h"

namespace velkor {

class RoadSurvey;

// What the robot driver knows of its ship in one frame: what a player sees of it and
// feels through the controls.
struct ShipState {
  platform::Vector3 position{0.0f};
  // Compass headings (see HeadingOf) of the nose and of the direction of travel.
  float heading = 0.0f;
  float travel = 0.0f;
  float speed = 0.0f;
  // Turn rates at full steering, degrees per second: normal and drifting.
  float turnRate = 0.0f;
  float driftTurnRate = 0.0f;
  // How fast the direction of travel follows the nose, per second: now, and while
  // drifting with the steering held.
  float catchUp = 10.0f;
  float driftCatchUp = 2.0f;
  // The steering in effect, super turn included, positive to the right.
  float steering = 0.0f;
  bool boosting = false;
  bool airborne = false;
  // A direction changer has turned the pad's steering round.
  bool inverted = false;
};

// Something placed on the road, where the road survey puts it.
struct Sighting {
  enum class Kind { Coin, Hazard };
  Kind kind = Kind::Coin;
  float distance = 0.0f;
  float offset = 0.0f;
};

// The pad's buttons, as the robot holds them in one frame.
struct PadButtons {
  bool left = false;
  bool right = false;
  bool drift = false;
  bool superTurn = false;
  bool roll = false;

  friend bool operator==(const PadButtons&, const PadButtons&) = default;
};

// The robot's driving: it follows the road a little ahead of the ship, on a line that
// runs through the coins and around the hazards, drifts where a bend is sharper than
// the normal turn can take, and rolls while airborne. It only chooses buttons, and
// only those its mode allows: without the super turn it steers at most the pad's
// share, without drift it never drifts, and only the full mode rolls. What the
// buttons do is the controller's and the ship's.
class Pilot {
 public:
  // The pad steers this share of the turn rate; the super turn adds 1.5 times as much.
  static constexpr float kPadSteering = 0.3f;
  static constexpr float kFullSteering = 0.75f;

  explicit Pilot(AutopilotMode mode = AutopilotMode::Full) : mode_(mode) {}

  // A new run: forget the last place and the drift.
  void Reset();

  // The buttons for this frame. `ahead` holds what still stands on the road near and
  // ahead of the ship, by distance.
  PadButtons Decide(const RoadSurvey& road, const ShipState& ship, std::span<const Sighting> ahead);

  // Where the ship was at the last decision.
  float distance() const { return distance_; }
  float offset() const { return offset_; }
  // The offset the robot steers for.
  float line() const { return line_; }
  bool drifting() const { return drifting_; }

 private:
  // How far ahead the followed point lies, before any hazard brings it nearer.
  float LookAhead(const RoadSurvey& road, const ShipState& ship, bool sliding) const;
  // The offset to steer for, on a road `width` wide from here to the followed point.
  float ChooseLine(const ShipState& ship, float lookAhead, float width, std::span<const Sighting> ahead) const;
  bool ShouldDrift(const RoadSurvey& road, const ShipState& ship) const;
  // The largest share of the turn rate the buttons of the mode give.
  float MaxSteering() const { return mode_ == AutopilotMode::Full ? kFullSteering : kPadSteering; }

  AutopilotMode mode_;
  float distance_ = 0.0f;
  float offset_ = 0.0f;
  float line_ = 0.0f;
  bool drifting_ = false;
};

}  // namespace velkor
