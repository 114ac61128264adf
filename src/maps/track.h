/*
 * Keeps a level's two ship markers and three starting forces, which come from scene data through
 * Fields or from a TrackBuilder on the same object.
 */
#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace velkor {

// The level's track: where the ship waits and starts, and the forces it starts with.
class Track : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::Track";

  // A TrackBuilder beside this component overwrites all five fields when it wakes, so values set
  // earlier give way to those of the track file.
  platform::Ref<platform::GameObject> startingPosition;
  platform::Ref<platform::GameObject> idlePosition;
  float shipStartingForwardForce = 0.0f;
  float shipStartingNormalYawForce = 0.0f;
  float shipStartingSlideYawForce = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("startingPosition", startingPosition, platform::Required);
    v("idlePosition", idlePosition, platform::Required);
    v("shipStartingForwardForce", shipStartingForwardForce);
    v("shipStartingNormalYawForce", shipStartingNormalYawForce);
    v("shipStartingSlideYawForce", shipStartingSlideYawForce);
  }

  platform::Ref<platform::GameObject> GetTrackCopterIdlePosition() const;
  platform::Ref<platform::GameObject> GetTrackStartingPosition() const;
};

}  // namespace velkor
