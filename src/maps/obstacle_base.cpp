/*
 * Deactivates the obstacle's object when a collider on the layer named by GameDefine::SpaceLayer
 * enters its trigger, looking the layer number up at each contact.
 */
#include "maps/obstacle_base.h"

#include "core/game_define.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layer_mask.h"

namespace velkor {

void ObstacleBase::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().layer() == platform::LayerMask::NameToLayer(GameDefine::SpaceLayer)) {
    OnImpactSpace();
  }
}

void ObstacleBase::OnImpactSpace() { gameObject().SetActive(false); }

}  // namespace velkor
