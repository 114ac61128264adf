/*
 * Publishes the last manager awakened through the game session and forwards a map load to its map,
 * doing nothing while curMap is empty.
 */
#include "maps/map_manager.h"

#include <fmt/format.h>

#include "core/game_session.h"
#include "maps/map.h"
#include "platform/core/log.h"

namespace velkor {

platform::Ref<MapManager>& MapManager::Instance() { return GameSession::Current().Get<platform::Ref<MapManager>>(); }

void MapManager::Awake() { Instance() = this; }

void MapManager::LoadMap() {
  if (!curMap) return;
  platform::Log::Info(fmt::format("load map : {}", curMap->level));
  curMap->LoadMap();
}

}  // namespace velkor
