#pragma once

#include <string>
#include <string_view>

#include "maps/map_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class GameObject;
}  // namespace platform

class PrefabCache;

// The level's map: places the level's layout anew at each run, through the object
// pool, under two parents of its own, at the layout's absolute world values.
class Map final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::Map";

  // Level number, shown in the load line.
  int level = 0;
  // Name of the layout file in maps/, without ".json"; read with the scene, so a bad
  // layout keeps the level from loading.
  std::string layout;
  MapData data;
  platform::Ref<platform::GameObject> TranItem;
  platform::Ref<platform::GameObject> TranObstacle;
  // The game's template list, handed to the map by the controller when its level loads.
  platform::Ref<PrefabCache> prefabs;

  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("layout", layout);
    v("TranItem", TranItem, platform::Required);
    v("TranObstacle", TranObstacle, platform::Required);
  }

  void OnDataLoaded() override;

  // Recycles what the last load placed, then places a copy of the right template for
  // every record.
  void LoadMap();

 private:
  static void Clear(platform::GameObject& parent);
  void Place(platform::GameObject& parent);
};

}  // namespace velkor
