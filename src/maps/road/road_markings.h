#pragma once

#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

namespace velkor {

// Paint and kerbs on the road, coloured per vertex and drawn unlit over the surface:
// chequered bands across the road at the starting marker and at the finish,
// chevrons in `accent` pointing into each bend before it, and striped lips where the
// road breaks off before a gap and where it resumes.
platform::MeshData BuildRoadMarkings(const CentreLine& centreLine, const TrackData& track,
                                     platform::Vector3 accent);

// Where bends begin, as distances along the centre line with the side they turn to
// (+1 right, −1 left): a bend is a stretch whose heading turns on a radius under
// about 700 units; one begins where such a stretch starts or turns the other way,
// at least 150 units after the last.
struct Bend {
  float distance = 0.0f;
  float side = 0.0f;
};
std::vector<Bend> FindBends(const CentreLine& centreLine);

}  // namespace velkor
