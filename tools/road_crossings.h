#pragma once

#include <vector>

namespace velkor {

class RoadSurvey;

// Two stretches of one road that meet seen from above, less than a bridge's height
// apart: the ship on one would find the other under it.
struct RoadCrossing {
  float distance = 0.0f;       // along the road, the earlier stretch
  float laterDistance = 0.0f;  // the later one
  float apart = 0.0f;          // horizontal distance between the centre lines
  float height = 0.0f;         // of the later stretch above the earlier one
};

// The closest meeting of each pair of stretches that come within their half widths
// (and a margin) of each other while less than a bridge's height apart, by distance.
std::vector<RoadCrossing> FindCrossings(const RoadSurvey& road);

}  // namespace velkor
