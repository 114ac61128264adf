/*
 * Deactivates the item's object when a collider on the Player layer enters its trigger; contacts
 * from other layers change nothing.
 */
#include "maps/item_base.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace velkor {

void ItemBase::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().layer() == static_cast<int>(LayerDefine::Player)) OnImpactSpace();
}

void ItemBase::OnImpactSpace() { gameObject().SetActive(false); }

}  // namespace velkor
