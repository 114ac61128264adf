#pragma once

#include <string_view>
#include <vector>

#include "core/definitions.h"
#include "platform/render/sky_box.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace velkor {

// The game's one list of templates, held by the controller as `prefabCache`: the item
// and obstacle templates indexed by their kind, the ship hulls by ShipId, the sky of
// each level and the ship's destruction effect. Authored once, in
// templates/PrefabCache.json, and never changed while the game runs.
class PrefabCache final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::PrefabCache";

  // Templates whose root carries an ItemBase, at the index of its typeItem.
  std::vector<platform::TemplateRef> items;
  // Templates whose root carries an ObstacleBase, at the index of its typeObstacke.
  std::vector<platform::TemplateRef> obstacles;
  std::vector<platform::TemplateRef> skinShip;
  std::vector<platform::SkyMaterial> matSkyBox;
  // Its root carries the particle system.
  platform::TemplateRef parShip;

  template <class V>
  void Fields(V& v) {
    v("items", items, platform::Required);
    v("obstacles", obstacles, platform::Required);
    v("skinShip", skinShip, platform::Required);
    v("matSkyBox", matSkyBox);
    v("parShip", parShip, platform::Required);
  }

  // Each look-up gives an empty template (no material) for an index outside its list,
  // after one error line; the pool spawns nothing for an empty template.
  const platform::TemplateRef& GetItemPrefab(typeItem type) const;
  const platform::TemplateRef& GetObsPrefab(typeObstacke type) const;
  const platform::TemplateRef& GetSkin(int id) const;
  const platform::SkyMaterial* GetMatSkyBox(int level) const;
};

}  // namespace velkor
