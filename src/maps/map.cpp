#include "maps/map.h"

#include <fmt/format.h>

#include "maps/object_pool_extensions.h"
#include "maps/prefab_cache.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace velkor {
namespace {

using platform::GameObject;
using platform::Vector3;

void PlaceCopy(const platform::TemplateRef& prefab, GameObject& parent, Vector3 position,
               Vector3 rotation, Vector3 scale) {
  GameObject* copy = ObjectPoolExtensions::Spawn(prefab, &parent);
  if (copy == nullptr) return;
  platform::Transform& placed = copy->transform();
  placed.SetPosition(position);
  placed.SetRotation(platform::Euler(rotation));
  placed.SetLocalScale(scale);
}

}  // namespace

void Map::OnDataLoaded() {
  data = LoadMapData(platform::World::Current().settings().contentDir / "maps" / (layout + ".json"));
}

void Map::LoadMap() {
  if (!TranItem || !TranObstacle) {
    platform::Log::Error(fmt::format("[Map] level {}: no parent for items or obstacles, nothing placed", level));
    return;
  }
  Clear(*TranItem);
  Clear(*TranObstacle);
  if (!prefabs) {
    platform::Log::Error(fmt::format("[Map] level {}: no template list, nothing placed", level));
    return;
  }
  // The copies are placed under inactive parents, so each one's volume joins the
  // collision world once, at its final pose and scale.
  const bool itemsActive = TranItem->activeSelf();
  const bool obstaclesActive = TranObstacle->activeSelf();
  TranItem->SetActive(false);
  TranObstacle->SetActive(false);
  for (const ItemInfo& item : data.items) {
    PlaceCopy(prefabs->GetItemPrefab(item.ItemType), *TranItem, item.ItemPosition, item.ItemRotation,
              item.ItemScale);
  }
  for (const ObstacleInfo& obs : data.obstacles) {
    PlaceCopy(prefabs->GetObsPrefab(obs.ObsType), *TranObstacle, obs.ObsPosition, obs.ObsRotation,
              obs.ObsScale);
  }
  TranItem->SetActive(itemsActive);
  TranObstacle->SetActive(obstaclesActive);
}

// Detached first, so the parent is empty at once whatever the pool does with the
// object: a pooled copy goes back to its pool, anything else is destroyed at the end
// of the frame.
void Map::Clear(GameObject& parent) {
  while (parent.childCount() > 0) {
    GameObject& child = parent.GetChild(0);
    child.SetParent(nullptr, true);
    ObjectPoolExtensions::Recycle(&child);
  }
}

}  // namespace velkor
