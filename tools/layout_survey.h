#pragma once

#include <string>
#include <vector>

#include "maps/map_data.h"

namespace velkor {

class RoadSurvey;

// How many records of each kind a layout holds.
struct LayoutCounts {
  int coins = 0;
  int speedUps = 0;
  int cubes = 0;
  int directionChangers = 0;
};

LayoutCounts CountKinds(const MapData& layout);

// A record that a designer should look at: its JSON path ("/items/12") and why.
struct RecordFlag {
  std::string record;
  std::string reason;
};

// The records that float off the road (their centre beyond its edge, or over the road
// out of reach of the flying ship) and those whose volumes overlap another's, in
// record order (items first).
std::vector<RecordFlag> FlagRecords(const MapData& layout, const RoadSurvey& road);

}  // namespace velkor
