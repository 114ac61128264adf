#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace velkor {

class CameraController;
class Track;
class Vehicle;

// A designer's stand-in for the game's run and input, so a ship can be flown without
// menus or controller (the Flight scene). It makes a ship from the template at the
// track's start, releases it with the track's forces once the ship's first
// activation has held it back, points the camera rig at it, and feeds it from the
// keyboard every frame: the axis "Horizontal" (A/D, arrows) steers, W drifts, Space
// rolls while airborne, B fires a boost as a booster pad would, R replaces the ship
// with a new one at the start. A dead ship is held back, as the run does.
class KeyboardPilot final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::KeyboardPilot";

  platform::TemplateRef shipPrefab;
  platform::Ref<Track> track;
  platform::Ref<CameraController> cameraRig;
  // The ship flying now; made by the pilot.
  platform::Ref<Vehicle> ship;

  template <class V>
  void Fields(V& v) {
    v("shipPrefab", shipPrefab, platform::Required);
    v("track", track, platform::Required);
    v("cameraRig", cameraRig, platform::Required);
  }

  void Update() override;

 private:
  void CreateShipAtStart();
  void Release(Vehicle& flyer);
};

}  // namespace velkor
