/*
 * Turns level layouts into files and back: authoring code fills a MapData from placed components,
 * WriteMapData prints it as JSON, and LoadMapData reads such a file into a new MapData. The keys
 * written here must match those in the Fields methods of ItemInfo and ObstacleInfo.
 */
#include "maps/map_data.h"

#include <fmt/format.h>

#include <cmath>

#include "maps/item_base.h"
#include "maps/obstacle_base.h"
#include "platform/scene/data_file.h"
#include "platform/scene/game_object.h"

namespace velkor {
namespace {

using platform::Vector3;

constexpr platform::DataKind kLayoutFile{.name = "layout file"};

std::string Number(float value) {
  // No "-0.000" for values that round to zero.
  const float rounded = std::round(value * 1000.0f) / 1000.0f;
  // Negative zero compares equal to 0.0f, so -0.0004 rounds to -0 and prints as "0.000", while
  // 1.23456 becomes 1.235.
  return fmt::format("{:.3f}", rounded == 0.0f ? 0.0f : rounded);
}

std::string Vector(Vector3 value) {
  return fmt::format("[{}, {}, {}]", Number(value.x), Number(value.y), Number(value.z));
}

}  // namespace

void MapData::AddItemData(const ItemBase& item) {
  const platform::Transform& placed = item.transform();
  // The scale is the local one because Map sets it back with SetLocalScale, whereas position and
  // rotation are world values.
  items.emplace_back(item.type, placed.position(), placed.eulerAngles(), placed.localScale());
}

void MapData::AddObstacle(const ObstacleBase& obs) {
  const platform::Transform& placed = obs.transform();
  obstacles.emplace_back(obs.type, placed.position(), placed.eulerAngles(), placed.localScale());
}

// The level number stays.
void MapData::DeleteData() {
  items.clear();
  obstacles.clear();
}

MapData LoadMapData(const std::filesystem::path& file) {
  return platform::LoadDataFile<MapData>(file, kLayoutFile);
}

std::string WriteMapData(const MapData& data) {
  std::string out = fmt::format("{{\n  \"level\": {},\n  \"items\": [", data.level);
  for (std::size_t i = 0; i < data.items.size(); ++i) {
    const ItemInfo& item = data.items[i];
    // The comma precedes every record but the first, so none trails the last. Doubled braces print
    // as single ones.
    out += fmt::format(
        "{}\n    {{\"ItemType\": \"{}\", \"ItemPosition\": {}, \"ItemRotation\": {}, \"ItemScale\": {}}}",
        i > 0 ? "," : "", ToString(item.ItemType), Vector(item.ItemPosition), Vector(item.ItemRotation),
        Vector(item.ItemScale));
  }
  // An empty list closes on its own line as "[]"; otherwise the bracket goes on a new line.
  out += data.items.empty() ? "],\n  \"obstacles\": [" : "\n  ],\n  \"obstacles\": [";
  for (std::size_t i = 0; i < data.obstacles.size(); ++i) {
    const ObstacleInfo& obs = data.obstacles[i];
    out += fmt::format(
        "{}\n    {{\"ObsType\": \"{}\", \"ObsPosition\": {}, \"ObsRotation\": {}, \"ObsScale\": {}}}",
        i > 0 ? "," : "", ToString(obs.ObsType), Vector(obs.ObsPosition), Vector(obs.ObsRotation),
        Vector(obs.ObsScale));
  }
  out += data.obstacles.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace velkor
