#pragma once

#include <memory>
#include <vector>

#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "platform/core/mesh_data.h"

namespace velkor {

// The road's meshes in the track's space: the surface the ship hovers over (also its
// collider) and the raised rims along both sides (drawn only, so the ship can fall
// off the road).
struct RoadMeshes {
  std::shared_ptr<const platform::MeshData> surface;
  std::shared_ptr<const platform::MeshData> edges;
};

inline constexpr float kRoadRowSpacing = 2.0f;
inline constexpr float kRoadEdgeHeight = 1.0f;

// Rows across the road every kRoadRowSpacing units and at each gap's ends; the rows
// of consecutive stretches share their vertices, so the surface has no seams.
RoadMeshes BuildRoadMeshes(const CentreLine& centreLine, const std::vector<TrackGap>& gaps);

}  // namespace velkor
