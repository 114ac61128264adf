#include "maps/road/road_mesh.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace {

using platform::MeshData;
using platform::Vector3;

std::vector<float> RowDistances(float length, const std::vector<TrackGap>& gaps) {
  std::vector<float> rows;
  const int count = static_cast<int>(std::floor(length / kRoadRowSpacing));
  rows.reserve(static_cast<std::size_t>(count) + 2 + 2 * gaps.size());
  for (int i = 0; i <= count; ++i) rows.push_back(static_cast<float>(i) * kRoadRowSpacing);
  rows.push_back(length);
  for (const TrackGap& gap : gaps) {
    rows.push_back(gap.distance);
    rows.push_back(gap.distance + gap.length);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end(), [](float a, float b) { return b - a < 1e-3f; }),
             rows.end());
  return rows;
}

bool InGap(float distance, const std::vector<TrackGap>& gaps) {
  return std::any_of(gaps.begin(), gaps.end(), [&](const TrackGap& gap) {
    return distance > gap.distance && distance < gap.distance + gap.length;
  });
}

// Two triangles between vertex pairs (a, b) of one row and (c, d) of the next.
void Quad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
}

}  // namespace

RoadMeshes BuildRoadMeshes(const CentreLine& centreLine, const std::vector<TrackGap>& gaps) {
  const std::vector<float> rows = RowDistances(centreLine.length(), gaps);
  auto surface = std::make_shared<MeshData>();
  auto edges = std::make_shared<MeshData>();
  surface->positions.reserve(rows.size() * 2);
  surface->normals.reserve(rows.size() * 2);
  edges->positions.reserve(rows.size() * 4);
  edges->normals.reserve(rows.size() * 4);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const RoadFrame frame = centreLine.At(rows[row]);
    const Vector3 left = frame.At(-0.5f * frame.width, 0.0f);
    const Vector3 right = frame.At(0.5f * frame.width, 0.0f);
    surface->positions.insert(surface->positions.end(), {left, right});
    surface->normals.insert(surface->normals.end(), {frame.up, frame.up});
    const Vector3 rise = frame.up * kRoadEdgeHeight;
    edges->positions.insert(edges->positions.end(), {left, left + rise, right, right + rise});
    edges->normals.insert(edges->normals.end(), {-frame.right, -frame.right, frame.right, frame.right});
    if (row == 0 || InGap(0.5f * (rows[row - 1] + rows[row]), gaps)) continue;
    const auto s = static_cast<std::uint32_t>(2 * row);
    Quad(*surface, s - 2, s - 1, s, s + 1);
    const auto e = static_cast<std::uint32_t>(4 * row);
    Quad(*edges, e - 3, e - 4, e + 1, e);  // left rim faces outwards
    Quad(*edges, e - 2, e - 1, e + 2, e + 3);
  }
  return {surface, edges};
}

}  // namespace velkor
