#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

class Map;

// The level scene's way to its map: the controller loads the map of a run through
// MapManager::Instance(), the last manager created (empty once its scene is gone).
class MapManager final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::MapManager";

  // The game session's.
  static platform::Ref<MapManager>& Instance();

  platform::Ref<Map> curMap;

  template <class V>
  void Fields(V& v) {
    v("curMap", curMap, platform::Required);
  }

  void Awake() override;

  // Logs "load map : " with the map's level, then loads the map.
  void LoadMap();
};

}  // namespace velkor
