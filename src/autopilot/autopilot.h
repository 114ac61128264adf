#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "autopilot/autopilot_mode.h"
#include "autopilot/pilot.h"
#include "platform/core/virtual_button_feed.h"
#include "platform/engine/engine_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace velkor {

class Map;
class RoadSurvey;
class TrackBuilder;
class Vehicle;
class ControlReader;

// The robot driver (--autopilot). First in every frame, before the input reads its
// devices, it looks at the ship, the road ahead and what the map placed on it, and
// holds the pad's buttons ("MobileLeftPad", "MobileRightPad", "Drift", "RollInput",
// "SuperTurnInput") as a player's fingers would. The controller reads them through
// the input like the on-screen pad's; the robot never moves the ship itself. Add it
// to the engine before the input system, and give it to the input as a button feed.
class Autopilot final : public platform::EngineSystem, public platform::VirtualButtonFeed {
 public:
  explicit Autopilot(AutopilotMode mode = AutopilotMode::Full);
  ~Autopilot() override;

  void PollInput() override;
  bool IsHeld(std::string_view buttonName) const override;

  const PadButtons& held() const { return held_; }

 private:
  struct Seen {
    Sighting sighting;
    platform::Ref<platform::GameObject> object;
  };

  // Holds nothing unless a run is in flight.
  PadButtons Drive();
  void Survey(TrackBuilder& builder);
  // What the map placed for this run, by distance along the road.
  void Sight(const Map& map);
  void LookAhead(float distance, float speed);
  ShipState Observe(const ControlReader& controls, const Vehicle& ship) const;

  std::unique_ptr<RoadSurvey> road_;
  platform::Ref<TrackBuilder> surveyed_;
  // The ship whose run is under way; empty while none is.
  platform::Ref<Vehicle> flying_;
  std::vector<Seen> seen_;
  std::vector<Sighting> ahead_;
  Pilot pilot_;
  PadButtons held_;
};

}  // namespace velkor
