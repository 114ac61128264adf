#pragma once

#include <cmath>
#include <vector>

#include "platform/core/math.h"
#include "scenery/scenery_mesh.h"

namespace velkor {

class SceneryRandom;
struct TrackPoint;

// Where a level's scenery of one kind goes, around the road's centre line.
struct SceneryLayout {
  SceneryKind kind = SceneryKind::Islands;
  int count = 0;
  // Sideways from the centre line, min and max, in units.
  platform::Vector2 distance{300.0f, 1000.0f};
  // The pieces' scale (their meshes are about one unit), min and max.
  platform::Vector2 size{40.0f, 120.0f};
  // The sea or the cloud layer, where islands and cloud banks stand.
  float surfaceHeight = 0.0f;
  // Cloud banks' tops stay at or below this height as well as well below the road.
  float ceiling = INFINITY;
};

struct SceneryPlace {
  platform::Vector3 position{0.0f};
  float size = 1.0f;
};

// The radius of the slow circle a cloud bank drifts round, at most, in sizes.
inline constexpr float kCloudBankDrift = 0.6f;

// How far a piece of the kind reaches from its place across the ground, in sizes:
// its mesh's reach and, for cloud banks, their drift.
float SceneryReach(SceneryKind kind);

// Spreads `count` pieces evenly along the road, on the left and the right by turns,
// each at a random distance and size. A piece that would come nearer any stretch of
// the road's edge (seen from above) than the least distance, or than its reach and a
// margin, is drawn again, and left out after a few tries: where the road bends back,
// a piece placed beside one stretch never looms over another.
// Islands stand on the surface; cloud banks between the surface and well below the
// road beside them (and no higher than the ceiling); asteroids around the road's
// height, mostly below; planets above.
std::vector<SceneryPlace> PlaceScenery(const std::vector<TrackPoint>& road, const SceneryLayout& layout,
                                       SceneryRandom& random);

}  // namespace velkor
