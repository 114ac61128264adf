/*
 * Probes for ground after the frame's updates and turns the hit distance into the shadow's pose,
 * size and strength. A dead ship casts no ray and so loses its shadow like one out of reach.
 */
#include "ship/hover_shadow.h"

#include <algorithm>
#include <optional>

#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ship/vehicle.h"

namespace velkor {

void HoverShadow::LateUpdate() {
  // The shadow only changes how a frame looks: with nothing drawing frames its probe
  // is not cast.
  if (!platform::World::Current().framesDrawn()) return;
  platform::BlobShadow* blob = shadow.Get();
  if (blob == nullptr) return;
  const Vehicle* ship = gameObject().GetComponent<Vehicle>();
  const platform::Transform& place = transform();
  const std::optional<platform::RaycastHit> hit =
      ship != nullptr && !ship->playerDead
          ? platform::Physics::Raycast(place.position(), -place.up(), reach, ship->whatIsGround.value)
          : std::nullopt;
  if (!hit) {
    blob->radius = 0.0f;
    return;
  }
  // Height runs from 0 at the ship to 1 at reach. With the defaults, a hit at 30 of 60 units gives
  // radius 3.5 × 1.5 = 5.25, darkness 0.275 and a quarter of the glow.
  const float height = std::clamp(hit->distance / std::max(reach, 1e-3f), 0.0f, 1.0f);
  const float strength = 1.0f - height;
  blob->transform().SetPosition(hit->point);
  blob->transform().SetRotation(platform::LookRotation(place.forward(), hit->normal));
  blob->radius = radius * (1.0f + (spread - 1.0f) * height);
  blob->darkness = darkness * strength;
  blob->glow = glow * strength * strength;
}

}  // namespace velkor
