/*
 * Reacts only when the entering collider's own object has both the Player tag and a Vehicle, then
 * boosts the ship before awarding the point.
 */
#include "ship/booster_direction.h"

#include "core/definitions.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "ship/vehicle.h"

namespace velkor {

void BoosterDirection::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  if (!object.CompareTag(Tags::Player)) return;
  Vehicle* ship = object.GetComponent<Vehicle>();
  if (ship == nullptr) return;
  ship->OnBoost();
  ship->Score(1);
}

}  // namespace velkor
