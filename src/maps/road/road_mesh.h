#pragma once

#include <memory>
#include <vector>

#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "platform/core/mesh_data.h"

namespace velkor {

// The road's meshes in the track's space. Only `surface` is solid: it is the collider
// the ship hovers over, so its triangles are the flight surface and nothing else.
// The rest is drawn only: the rounded platforms before the start and after the end
// (drawn like the surface), the glowing rails along both edges (low, so the ship can
// still fall off the road), and the body below (sides, underside and the faces
// where the road ends at a gap), which makes the road a solid ribbon in the sky.
struct RoadMeshes {
  std::shared_ptr<const platform::MeshData> surface;
  std::shared_ptr<const platform::MeshData> platforms;
  std::shared_ptr<const platform::MeshData> rails;
  std::shared_ptr<const platform::MeshData> body;
};

inline constexpr float kRoadRowSpacing = 2.0f;
inline constexpr float kRoadEdgeHeight = 1.0f;
inline constexpr float kRoadRailWidth = 0.8f;
inline constexpr float kRoadThickness = 3.0f;
// The platform's straight part before its rounded end.
inline constexpr float kRoadPlatformLength = 40.0f;
// Units along the road that one repeat of the surface texture covers (v = distance
// / kRoadTextureLength; u runs 0 … 1 from the left edge to the right).
inline constexpr float kRoadTextureLength = 24.0f;

// Rows across the road every kRoadRowSpacing units and at each gap's ends; the rows
// of consecutive stretches share their vertices, so the surface has no seams.
RoadMeshes BuildRoadMeshes(const CentreLine& centreLine, const std::vector<TrackGap>& gaps);

}  // namespace velkor
