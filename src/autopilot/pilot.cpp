#include "autopilot/pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "maps/road/road_survey.h"

namespace velkor {
namespace {

using platform::Vector3;

// Below this speed (the launch) the robot plans as if it flew this fast.
constexpr float kMinSpeed = 20.0f;
// The followed point lies this many seconds of flight ahead and, out of a drift,
// further by the time the travel takes to follow the nose (1 / catch-up rate), within
// these bounds. A hazard nearer than that is passed on the line at its own distance,
// but never nearer than the shortest time.
constexpr float kLookAheadSeconds = 0.55f;
constexpr float kMinLookAhead = 30.0f;
constexpr float kMaxLookAhead = 200.0f;
constexpr float kShortestLookAheadSeconds = 0.35f;
// Entering a bend, the arc to a point far round it cuts the corner: out of a drift the
// followed point is never further than this share of the tightest radius ahead (in a
// drift a short look-ahead would swing the nose to and fro).
constexpr float kBendLookAhead = 0.3f;
// How hard the nose is brought to the heading that makes the travel turn as wanted,
// per second of heading error, and the largest slide asked for in a drift and out of
// one (where the travel catches up fast again, so a wide slide would overshoot).
constexpr float kHeadingGain = 5.0f;
constexpr float kMaxDriftSlide = 40.0f;
constexpr float kMaxSlide = 8.0f;
// A catch-up rate below this (the first frames) is planned as this one.
constexpr float kMinCatchUp = 1.0f;
// Steering asked for below this share is left to settle at zero.
constexpr float kSteeringDeadBand = 0.01f;

// Drift where, within this many seconds ahead, the road bends more sharply than this
// share of the full normal turn takes; keep drifting down to the second share.
constexpr float kDriftPreviewSeconds = 0.9f;
constexpr float kDriftEnter = 0.95f;
constexpr float kDriftStay = 0.75f;

// The ship's line keeps its centre this far inside the road's edges.
constexpr float kEdgeMargin = 4.0f;
// Coins are aimed at from this share of the look-ahead to this many seconds ahead,
// when the line can reach them: sideways at most this share of the way to them.
constexpr float kCoinNearest = 0.4f;
constexpr float kCoinHorizonSeconds = 2.5f;
constexpr float kCoinReach = 0.3f;
// Hazards are passed with their centre this far from the ship's, looked at from just
// behind the ship to this many seconds ahead; those beyond the near seconds count
// less, so the line settles on the nearest first.
constexpr float kHazardClearance = 6.5f;
constexpr float kHazardBehind = 5.0f;
constexpr float kHazardHorizonSeconds = 1.6f;
constexpr float kHazardNearSeconds = 0.8f;
constexpr float kHazardPenalty = 100.0f;
constexpr float kFarHazardWeight = 0.25f;
// Candidate lines across the road, this far apart; moving the line sideways costs
// this much per unit, so the line does not wander.
constexpr float kLineStep = 0.5f;
constexpr float kSwerveCost = 0.3f;

// Holds a steering button while the steering is short of `want` (a share of the
// turn rate, positive to the right, at most `most`) and lets go, so it settles back,
// once it is past; wanting the most there is, it keeps holding, since letting go at
// the most would only lose steering. In a drift the steering must never settle at
// zero, where the travel all but stops following the nose, so the other button is
// held instead of none.
PadButtons Steer(float want, float most, bool drifting, const ShipState& ship) {
  PadButtons buttons;
  want = std::clamp(want, -most, most);
  if (!drifting && std::abs(want) < kSteeringDeadBand) return buttons;
  const float side = want >= 0.0f ? 1.0f : -1.0f;
  const float size = std::abs(want);
  const bool hold = size >= most || ship.steering * side < size;
  bool towards = true;
  if (size <= Pilot::kPadSteering) {
    towards = hold;
  } else {
    buttons.superTurn = hold;
  }
  if (!towards && !drifting) return buttons;
  const bool right = (towards == (side > 0.0f)) != ship.inverted;
  buttons.right = right;
  buttons.left = !right;
  return buttons;
}

}  // namespace

void Pilot::Reset() { *this = Pilot(mode_); }

PadButtons Pilot::Decide(const RoadSurvey& road, const ShipState& ship, std::span<const Sighting> ahead) {
  const RoadPlace place = road.Locate(ship.position, distance_);
  distance_ = place.distance;
  offset_ = place.offset;
  const float speed = std::max(ship.speed, kMinSpeed);
  drifting_ = ShouldDrift(road, ship);
  // A boost suppresses the drift: the ship flies as if it were not held.
  const bool sliding = drifting_ && !ship.boosting;
  float lookAhead = LookAhead(road, ship, sliding);
  const float width = std::min(place.width, road.At(distance_ + lookAhead).width);
  line_ = ChooseLine(ship, lookAhead, width, ahead);
  const float shortest = std::max(kMinLookAhead, speed * kShortestLookAheadSeconds);
  for (const Sighting& sighting : ahead) {
    const float before = sighting.distance - distance_;
    if (sighting.kind != Sighting::Kind::Hazard || before <= 0.0f) continue;
    lookAhead = std::clamp(before, shortest, lookAhead);
    break;
  }

  // Pure pursuit: the arc from the ship along its travel through the followed point
  // gives the rate at which the travel should turn.
  const Vector3 target = road.At(distance_ + lookAhead).At(line_, 0.0f);
  const float bearing = platform::DeltaAngle(ship.travel, HeadingOf(target - ship.position));
  const float travelRate = glm::degrees(2.0f * speed * std::sin(glm::radians(bearing)) / lookAhead);

  // The travel turns towards the nose at the catch-up rate times the slide angle, so
  // the nose is held that far to the side of the travel.
  const float catchUp = sliding ? ship.driftCatchUp : std::max(ship.catchUp, kMinCatchUp);
  const float maxSlide = sliding ? kMaxDriftSlide : kMaxSlide;
  const float slide = std::clamp(travelRate / catchUp, -maxSlide, maxSlide);
  const float noseRate = travelRate + kHeadingGain * platform::DeltaAngle(ship.heading, ship.travel + slide);
  const float turnRate = sliding ? ship.driftTurnRate : ship.turnRate;

  PadButtons buttons = Steer(turnRate > 0.0f ? noseRate / turnRate : 0.0f, MaxSteering(), sliding, ship);
  buttons.drift = drifting_;
  buttons.roll = mode_ == AutopilotMode::Full && (ship.airborne || !road.HasRoad(distance_));
  return buttons;
}

float Pilot::LookAhead(const RoadSurvey& road, const ShipState& ship, bool sliding) const {
  const float speed = std::max(ship.speed, kMinSpeed);
  // In a drift the slide held between nose and travel makes up for the lag instead.
  const float lag = sliding ? 0.0f : 1.0f / std::max(ship.catchUp, kMinCatchUp);
  const float lookAhead = std::clamp(speed * (kLookAheadSeconds + lag), kMinLookAhead, kMaxLookAhead);
  const float sharpest = road.SharpestTurn(distance_, distance_ + lookAhead);
  if (sliding || sharpest <= 0.0f) return lookAhead;
  const float shortest = std::max(kMinLookAhead, speed * kShortestLookAheadSeconds);
  return std::clamp(kBendLookAhead * glm::degrees(1.0f) / sharpest, shortest, lookAhead);
}

bool Pilot::ShouldDrift(const RoadSurvey& road, const ShipState& ship) const {
  if (mode_ == AutopilotMode::Basic) return false;
  const float preview = ship.speed * kDriftPreviewSeconds;
  const TrackGap* gap = road.NextGap(distance_);
  if (gap != nullptr && gap->distance < distance_ + preview) return false;
  const float needed = road.SharpestTurn(distance_, distance_ + preview) * ship.speed;
  const float normal = MaxSteering() * ship.turnRate;
  return needed > normal * (drifting_ ? kDriftStay : kDriftEnter);
}

float Pilot::ChooseLine(const ShipState& ship, float lookAhead, float width, std::span<const Sighting> ahead) const {
  const float speed = std::max(ship.speed, kMinSpeed);
  const float limit = std::max(0.0f, 0.5f * width - kEdgeMargin);

  // The line runs through the coin nearest the followed point, so it follows a run of
  // coins along its slant or bow.
  float wanted = 0.0f;
  float nearest = std::numeric_limits<float>::max();
  for (const Sighting& sighting : ahead) {
    const float before = sighting.distance - distance_;
    if (sighting.kind != Sighting::Kind::Coin || before < kCoinNearest * lookAhead) continue;
    if (before > kCoinHorizonSeconds * speed) break;
    const float fromPoint = std::abs(before - lookAhead);
    if (fromPoint < nearest && std::abs(sighting.offset - offset_) <= kCoinReach * before) {
      wanted = sighting.offset;
      nearest = fromPoint;
    }
  }
  wanted = std::clamp(wanted, -limit, limit);

  const auto hazardCost = [&](float line) {
    float cost = 0.0f;
    for (const Sighting& sighting : ahead) {
      const float before = sighting.distance - distance_;
      if (sighting.kind != Sighting::Kind::Hazard || before < -kHazardBehind) continue;
      if (before > kHazardHorizonSeconds * speed) break;
      const float overlap = kHazardClearance - std::abs(line - sighting.offset);
      if (overlap <= 0.0f) continue;
      cost += kHazardPenalty * overlap * (before < kHazardNearSeconds * speed ? 1.0f : kFarHazardWeight);
    }
    return cost;
  };
  const auto cost = [&](float line) {
    return hazardCost(line) + std::abs(line - wanted) + kSwerveCost * std::abs(line - offset_);
  };
  if (hazardCost(wanted) == 0.0f) return wanted;
  float best = wanted;
  float bestCost = cost(wanted);
  for (float line = -limit; line <= limit; line += kLineStep) {
    if (const float c = cost(line); c < bestCost) {
      best = line;
      bestCost = c;
    }
  }
  return best;
}

}  // namespace velkor
