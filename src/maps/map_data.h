#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "platform/core/math.h"
#include "platform/scene/fields.h"

namespace velkor::platform {
class FieldCheck;
}  // namespace velkor::platform

namespace velkor {

class ItemBase;
class ObstacleBase;

// One item of a layout: its kind and where it stands in the world.
struct ItemInfo {
  typeItem ItemType = typeItem::Coins;
  platform::Vector3 ItemPosition{0.0f};
  // World rotation as Euler angles in degrees.
  platform::Vector3 ItemRotation{0.0f};
  platform::Vector3 ItemScale{1.0f};

  ItemInfo() = default;
  ItemInfo(typeItem type, platform::Vector3 position, platform::Vector3 rotation,
           platform::Vector3 scale)
      : ItemType(type), ItemPosition(position), ItemRotation(rotation), ItemScale(scale) {}

  template <class V>
  void Fields(V& v) {
    v("ItemType", ItemType, platform::Required);
    v("ItemPosition", ItemPosition, platform::Required);
    v("ItemRotation", ItemRotation);
    v("ItemScale", ItemScale);
  }
};

// One obstacle of a layout: its kind and where it stands in the world.
struct ObstacleInfo {
  typeObstacke ObsType = typeObstacke::Cube;
  platform::Vector3 ObsPosition{0.0f};
  // World rotation as Euler angles in degrees.
  platform::Vector3 ObsRotation{0.0f};
  platform::Vector3 ObsScale{1.0f};

  ObstacleInfo() = default;
  ObstacleInfo(typeObstacke type, platform::Vector3 position, platform::Vector3 rotation,
               platform::Vector3 scale)
      : ObsType(type), ObsPosition(position), ObsRotation(rotation), ObsScale(scale) {}

  template <class V>
  void Fields(V& v) {
    v("ObsType", ObsType, platform::Required);
    v("ObsPosition", ObsPosition, platform::Required);
    v("ObsRotation", ObsRotation);
    v("ObsScale", ObsScale);
  }
};

// The layout of one level: the items and obstacles a run places, in placement order,
// at absolute world values.
struct MapData {
  // The level the layout belongs to; the game does not read it.
  int level = 0;
  std::vector<ItemInfo> items;
  std::vector<ObstacleInfo> obstacles;

  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("items", items);
    v("obstacles", obstacles);
  }

  // Authoring: append a record made from a placed item or obstacle (its kind, world
  // position, world Euler angles and local scale), or empty both lists.
  void AddItemData(const ItemBase& item);
  void AddObstacle(const ObstacleBase& obs);
  void DeleteData();
};

// Reads and checks a layout file. A record with an unknown kind, a kind number beyond
// the template list or a value that is not a finite number throws platform::DataError
// naming the file and the record ("maps/Level0.json: /items/3/ItemPosition: …").
MapData LoadMapData(const std::filesystem::path& file);

// The layout as a layout file holds it: one record a line, values rounded to 1/1000.
std::string WriteMapData(const MapData& data);

}  // namespace velkor
