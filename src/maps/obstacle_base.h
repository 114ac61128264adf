#pragma once

#include <string_view>

#include "core/definitions.h"
#include "platform/scene/component.h"

namespace velkor {

// An obstacle on the road (a cube, a direction changer), on the root of its template
// beside its trigger volume. It switches itself off when the ship's layer (the one
// named GameDefine::SpaceLayer) meets it.
class ObstacleBase : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::ObstacleBase";

  typeObstacke type = typeObstacke::Cube;
  // Seconds a direction changer keeps the ship's steering inverted.
  float timeUse = 5.0f;

  template <class V>
  void Fields(V& v) {
    // "type" names the component in data, so the kind is authored under this key.
    v("ObsType", type);
    v("timeUse", timeUse);
  }

  float TimeUse() const { return timeUse; }

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  // Deactivates the obstacle's object.
  virtual void OnImpactSpace();
};

}  // namespace velkor
