/*
 * Flies the ship by answering for the pad's buttons. PollInput stores the set of buttons Drive
 * chooses, and IsHeld answers from that set until the next poll. During a flight, Drive surveys
 * the road when the track builder changes, sights the map's objects once per flight, and gives the
 * pilot the road, the ship's state and the objects near it. Objects are placed by their distance
 * along the road, so Survey has to run before Sight, and Sight before LookAhead.
 */
#include "autopilot/autopilot.h"

#include <algorithm>
#include <optional>

#include "core/game_names.h"
#include "core/run_state.h"
#include "flow/controller_roles.h"
#include "input/control_reader.h"
#include "maps/item_base.h"
#include "maps/map.h"
#include "maps/map_manager.h"
#include "maps/obstacle_base.h"
#include "maps/road/road_survey.h"
#include "maps/road/track_builder.h"
#include "maps/track.h"
#include "platform/core/log.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

constexpr std::string_view kLeft = VirtualButtons::MobileLeftPad;
constexpr std::string_view kRight = VirtualButtons::MobileRightPad;
constexpr std::string_view kDrift = VirtualButtons::Drift;
constexpr std::string_view kRoll = VirtualButtons::RollInput;
constexpr std::string_view kSuperTurn = VirtualButtons::SuperTurnInput;

// What lies this far behind the ship still counts (a hazard being passed), and
// what lies this many seconds of flight ahead (plus a margin) is looked at.
constexpr float kBehind = 10.0f;
constexpr float kSightSeconds = 3.0f;
constexpr float kSightMargin = 50.0f;

}  // namespace

Autopilot::Autopilot(AutopilotMode mode) : pilot_(mode) {}

Autopilot::~Autopilot() = default;

bool Autopilot::IsHeld(std::string_view buttonName) const {
  return (buttonName == kLeft && held_.left) || (buttonName == kRight && held_.right) ||
         (buttonName == kDrift && held_.drift) || (buttonName == kRoll && held_.roll) ||
         (buttonName == kSuperTurn && held_.superTurn);
}

void Autopilot::PollInput() { held_ = Drive(); }

PadButtons Autopilot::Drive() {
  const std::optional<ControllerRoles> controller = CurrentControllerRoles();
  Vehicle* ship = controller ? controller->run.playerControl.Get() : nullptr;
  Track* track = controller ? controller->run.currentTrackControl.Get() : nullptr;
  TrackBuilder* builder = track != nullptr ? track->GetComponent<TrackBuilder>() : nullptr;
  // Each link from the controller to the road data can be absent, and Survey dereferences the
  // data, so all are tested before anything is read.
  const bool flying = controller && controller->run.state == State::InGame && ship != nullptr &&
                      ship->gameObject().activeInHierarchy() && !ship->movementDisabled &&
                      builder != nullptr && builder->data() != nullptr;
  if (!flying) {
    // Forgetting the ship makes the next flight count as new even with the same ship, so the pilot
    // is reset and the objects are sighted again. The empty set releases every button.
    flying_ = nullptr;
    return {};
  }
  if (surveyed_ != builder) Survey(*builder);
  if (flying_ != ship) {
    flying_ = ship;
    pilot_.Reset();
    if (controller->controls.controlType == ControlType::ByAcceloromet) {
      platform::Log::Warning("[Autopilot] The control type is ByAcceloromet: the pad's steering buttons do not steer");
    }
    const MapManager* maps = MapManager::Instance().Get();
    // Cleared even when there is no current map, so objects of an earlier one are not steered by.
    seen_.clear();
    if (maps != nullptr && maps->curMap) Sight(*maps->curMap);
  }
  const ShipState state = Observe(controller->controls, *ship);
  // Fills ahead_, which Decide reads on the next line.
  LookAhead(pilot_.distance(), state.speed);
  return pilot_.Decide(*road_, state, ahead_);
}

void Autopilot::Survey(TrackBuilder& builder) {
  road_ = std::make_unique<RoadSurvey>(*builder.data());
  surveyed_ = &builder;
}

void Autopilot::Sight(const Map& map) {
  // Looks at the direct children of one parent; kindOf names what each child is, or gives nullopt
  // to leave it out.
  const auto sight = [this](const platform::GameObject* parent, auto kindOf) {
    if (parent == nullptr) return;
    for (int i = 0; i < parent->childCount(); ++i) {
      platform::GameObject& object = parent->GetChild(i);
      const std::optional<Sighting::Kind> kind = kindOf(object);
      if (!kind) continue;
      // The place is taken once, at sighting, so an object that moves afterwards is still reported
      // where it first stood.
      const RoadPlace place = road_->Locate(object.transform().position());
      seen_.push_back({{*kind, place.distance, place.offset}, &object});
    }
  };
  sight(map.TranItem.Get(), [](const platform::GameObject& object) -> std::optional<Sighting::Kind> {
    const ItemBase* item = object.GetComponent<ItemBase>();
    if (item != nullptr && item->type == typeItem::Coins) return Sighting::Kind::Coin;
    return std::nullopt;
  });
  sight(map.TranObstacle.Get(), [](const platform::GameObject& object) -> std::optional<Sighting::Kind> {
    if (object.GetComponent<ObstacleBase>() != nullptr) return Sighting::Kind::Hazard;
    return std::nullopt;
  });
  // LookAhead's binary search and its early stop both rely on this order.
  std::sort(seen_.begin(), seen_.end(),
            [](const Seen& a, const Seen& b) { return a.sighting.distance < b.sighting.distance; });
}

void Autopilot::LookAhead(float distance, float speed) {
  ahead_.clear();
  // At distance 500 and speed 100 the stretch looked at runs from 490 (10 behind) to 850 (3
  // seconds of flight plus a margin of 50).
  const auto first = std::lower_bound(seen_.begin(), seen_.end(), distance - kBehind,
                                      [](const Seen& seen, float d) { return seen.sighting.distance < d; });
  const float horizon = distance + speed * kSightSeconds + kSightMargin;
  for (auto it = first; it != seen_.end() && it->sighting.distance <= horizon; ++it) {
    // Tested on each call because seen_ keeps its entries for the whole flight, while an object
    // may be destroyed or switched off in the meantime.
    if (it->object && it->object->activeSelf()) ahead_.push_back(it->sighting);
  }
}

ShipState Autopilot::Observe(const ControlReader& controls, const Vehicle& ship) const {
  const platform::Transform& body = ship.transform();
  ShipState state;
  state.position = body.position();
  state.heading = HeadingOf(body.forward());
  state.travel = HeadingOf(ship.TEST_Direction->transform().forward());
  state.speed = ship.ShipSpeed();
  state.turnRate = ship.CurrentNormalYawForce - ship.boostRotationDrag;
  state.driftTurnRate = ship.CurrentSlideYawForce - ship.boostRotationDrag;
  state.catchUp = ship.TEST_CurrentDamp;
  state.driftCatchUp = ship.TEST_SlideInputDamp;
  // The sum of both inputs, so it can exceed what either gives alone.
  state.steering = controls.horizontalInput + controls.superTurnInput;
  state.boosting = ship.isBoosting;
  state.airborne = !ship.isOnGround;
  // Only a negative direction counts as inverted; zero does not.
  state.inverted = controls.dirControl < 0;
  return state;
}

}  // namespace velkor
