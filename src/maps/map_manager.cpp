/*
 * Publishes the manager that woke last as Instance and passes load requests to its map, if it has
 * one.
 */
#include "maps/map_manager.h"

#include <fmt/format.h>

#include "maps/map.h"
#include "platform/core/log.h"

namespace velkor {

void MapManager::Awake() { Instance = this; }

void MapManager::LoadMap() {
  if (!curMap) return;
  platform::Log::Info(fmt::format("load map : {}", curMap->level));
  curMap->LoadMap();
}

}  // namespace velkor
