#include "maps/road/road_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace velkor {
namespace {

using platform::MeshData;
using platform::Vector2;
using platform::Vector3;

constexpr float kBodySideDepth = 1.6f;  // the straight side, above the bevel to the underside
constexpr float kUndersideInset = 1.4f;
constexpr int kRoundEndRows = 12;
// Rails and body need fewer rows than the surface: on the tightest bends their
// chords stray a few hundredths of a unit from the surface's edge, and far away each
// thin triangle costs a software rasteriser's multisampling dearly.
constexpr float kSideRowSpacing = 8.0f;

// A row across the road and its distance along the centre line (negative on the
// start platform), which places the surface texture.
struct Row {
  RoadFrame frame;
  float distance = 0.0f;
};
using Strip = std::vector<Row>;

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

void AddVertex(MeshData& mesh, Vector3 position, Vector3 normal) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
}

// A band of quads from the line `from` to the line `to` (one point of each per row),
// with one normal per row.
void AddBand(MeshData& mesh, const std::vector<Vector3>& from, const std::vector<Vector3>& to,
             const std::vector<Vector3>& normals) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (std::size_t i = 0; i < from.size(); ++i) {
    AddVertex(mesh, from[i], normals[i]);
    AddVertex(mesh, to[i], normals[i]);
    if (i > 0) {
      const auto at = first + static_cast<std::uint32_t>(2 * i);
      Quad(mesh, at - 2, at - 1, at, at + 1);
    }
  }
}

// A flat convex polygon facing `normal`, as a fan from its first corner.
void AddPolygon(MeshData& mesh, std::initializer_list<Vector3> corners, Vector3 normal) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (Vector3 corner : corners) AddVertex(mesh, corner, normal);
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
  }
}

// The rows of a rounded platform leaving `end` along `away` (±its forward): a
// straight part, then a half circle as wide as the road, ending in a point. Ordered
// from `end` outwards, without `end` itself.
Strip PlatformRows(const Row& end, float away) {
  Strip rows;
  const float radius = 0.5f * end.frame.width;
  const auto add = [&](float along, float width) {
    Row row = end;
    row.frame.position += end.frame.forward * (away * along);
    row.frame.width = width;
    row.distance = end.distance + away * along;
    rows.push_back(row);
  };
  for (float along = kSideRowSpacing; along < kRoadPlatformLength; along += kSideRowSpacing) {
    add(along, end.frame.width);
  }
  for (int i = 0; i <= kRoundEndRows; ++i) {
    const float angle = 0.5f * 3.14159265f * static_cast<float>(i) / static_cast<float>(kRoundEndRows);
    add(kRoadPlatformLength + radius * std::sin(angle), end.frame.width * std::cos(angle));
  }
  return rows;
}

// The top of a run of rows: two vertices a row, textured across and along.
void AddTop(MeshData& mesh, const Strip& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RoadFrame& frame = rows[i].frame;
    const float v = rows[i].distance / kRoadTextureLength;
    AddVertex(mesh, frame.At(-0.5f * frame.width, 0.0f), frame.up);
    AddVertex(mesh, frame.At(0.5f * frame.width, 0.0f), frame.up);
    mesh.uvs.insert(mesh.uvs.end(), {Vector2(0.0f, v), Vector2(1.0f, v)});
    if (i == 0) continue;
    const auto at = static_cast<std::uint32_t>(mesh.positions.size() - 2);
    Quad(mesh, at - 2, at - 1, at, at + 1);
  }
}

// One edge of a strip with the direction away from the road in the surface's plane
// at each row, taken from the edge's own course, so rails follow the rounded ends.
struct Edge {
  std::vector<Vector3> points;
  std::vector<Vector3> outwards;
  std::vector<Vector3> ups;
};

Edge EdgeOf(const Strip& strip, float side) {
  Edge edge;
  for (const Row& row : strip) {
    edge.points.push_back(row.frame.At(side * 0.5f * row.frame.width, 0.0f));
    edge.ups.push_back(row.frame.up);
  }
  const std::size_t last = strip.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    Vector3 along = edge.points[std::min(i + 1, last)] - edge.points[i == 0 ? 0 : i - 1];
    if (glm::length(along) < 1e-4f) along = strip[i].frame.forward;
    const Vector3 up = edge.ups[i];
    // Left-handed: up × forward points right.
    Vector3 outward = side > 0.0f ? glm::cross(up, along) : glm::cross(along, up);
    outward -= up * glm::dot(outward, up);
    edge.outwards.push_back(glm::normalize(outward));
  }
  return edge;
}

// The corners of the cross-section at one row of an edge, from the rail's foot on
// the surface round to the underside.
struct Section {
  Vector3 railFoot, railTop, railOuterTop, railOuterFoot, sideBottom, underside;
};

Section SectionAt(const Edge& edge, std::size_t i) {
  const Vector3 p = edge.points[i];
  const Vector3 out = edge.outwards[i];
  const Vector3 up = edge.ups[i];
  return {p,
          p + up * kRoadEdgeHeight,
          p + out * kRoadRailWidth + up * kRoadEdgeHeight,
          p + out * kRoadRailWidth,
          p + out * kRoadRailWidth - up * kBodySideDepth,
          p + out * (kRoadRailWidth - kUndersideInset) - up * kRoadThickness};
}

void AddRailsAndSides(MeshData& rails, MeshData& body, const Edge& edge) {
  std::vector<Section> sections;
  for (std::size_t i = 0; i < edge.points.size(); ++i) sections.push_back(SectionAt(edge, i));
  const auto line = [&](Vector3 Section::*corner) {
    std::vector<Vector3> points;
    for (const Section& section : sections) points.push_back(section.*corner);
    return points;
  };
  std::vector<Vector3> inwards;
  std::vector<Vector3> bevels;
  for (std::size_t i = 0; i < edge.points.size(); ++i) {
    inwards.push_back(-edge.outwards[i]);
    bevels.push_back(glm::normalize(edge.outwards[i] - edge.ups[i]));
  }
  AddBand(rails, line(&Section::railFoot), line(&Section::railTop), inwards);
  AddBand(rails, line(&Section::railTop), line(&Section::railOuterTop), edge.ups);
  AddBand(rails, line(&Section::railOuterTop), line(&Section::railOuterFoot), edge.outwards);
  AddBand(body, line(&Section::railOuterFoot), line(&Section::sideBottom), edge.outwards);
  AddBand(body, line(&Section::sideBottom), line(&Section::underside), bevels);
}

// Closes the cross-section where a strip ends with the road at full width (a gap).
void AddEndFaces(MeshData& rails, MeshData& body, const Edge& left, const Edge& right, std::size_t i,
                 Vector3 normal) {
  const Section l = SectionAt(left, i);
  const Section r = SectionAt(right, i);
  AddPolygon(body, {l.railOuterFoot, r.railOuterFoot, r.sideBottom, r.underside, l.underside, l.sideBottom},
             normal);
  for (const Section& s : {l, r}) AddPolygon(rails, {s.railFoot, s.railTop, s.railOuterTop, s.railOuterFoot}, normal);
}

void AddStrip(const Strip& strip, MeshData& rails, MeshData& body) {
  if (strip.size() < 2) return;
  const Edge left = EdgeOf(strip, -1.0f);
  const Edge right = EdgeOf(strip, 1.0f);
  AddRailsAndSides(rails, body, left);
  AddRailsAndSides(rails, body, right);
  std::vector<Vector3> undersideLeft;
  std::vector<Vector3> undersideRight;
  std::vector<Vector3> downs;
  for (std::size_t i = 0; i < strip.size(); ++i) {
    undersideLeft.push_back(SectionAt(left, i).underside);
    undersideRight.push_back(SectionAt(right, i).underside);
    downs.push_back(-strip[i].frame.up);
  }
  AddBand(body, undersideRight, undersideLeft, downs);
  const std::size_t last = strip.size() - 1;
  constexpr float kPoint = 0.01f;
  if (strip.front().frame.width > kPoint) AddEndFaces(rails, body, left, right, 0, -strip.front().frame.forward);
  if (strip.back().frame.width > kPoint) AddEndFaces(rails, body, left, right, last, strip.back().frame.forward);
}

// The runs of road between gaps, a row about every kSideRowSpacing units and at
// each end.
std::vector<Strip> StripsOf(const CentreLine& centreLine, const std::vector<float>& rows,
                            const std::vector<TrackGap>& gaps) {
  std::vector<std::vector<float>> runs;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const bool joined = row > 0 && !InGap(0.5f * (rows[row - 1] + rows[row]), gaps);
    if (!joined) runs.emplace_back();
    runs.back().push_back(rows[row]);
  }
  std::vector<Strip> strips;
  for (const std::vector<float>& run : runs) {
    if (run.size() < 2) continue;
    Strip& strip = strips.emplace_back();
    for (std::size_t i = 0; i < run.size(); ++i) {
      const bool end = i + 1 == run.size();
      if (i > 0 && !end && run[i] - strip.back().distance < kSideRowSpacing) continue;
      strip.push_back({centreLine.At(run[i]), run[i]});
    }
  }
  return strips;
}

}  // namespace

RoadMeshes BuildRoadMeshes(const CentreLine& centreLine, const std::vector<TrackGap>& gaps) {
  const std::vector<float> rows = RowDistances(centreLine.length(), gaps);
  auto surface = std::make_shared<MeshData>();
  surface->positions.reserve(rows.size() * 2);
  surface->normals.reserve(rows.size() * 2);
  surface->uvs.reserve(rows.size() * 2);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const RoadFrame frame = centreLine.At(rows[row]);
    const float v = rows[row] / kRoadTextureLength;
    AddVertex(*surface, frame.At(-0.5f * frame.width, 0.0f), frame.up);
    AddVertex(*surface, frame.At(0.5f * frame.width, 0.0f), frame.up);
    surface->uvs.insert(surface->uvs.end(), {Vector2(0.0f, v), Vector2(1.0f, v)});
    if (row == 0 || InGap(0.5f * (rows[row - 1] + rows[row]), gaps)) continue;
    const auto s = static_cast<std::uint32_t>(2 * row);
    Quad(*surface, s - 2, s - 1, s, s + 1);
  }

  std::vector<Strip> strips = StripsOf(centreLine, rows, gaps);
  auto platforms = std::make_shared<MeshData>();
  auto rails = std::make_shared<MeshData>();
  auto body = std::make_shared<MeshData>();
  if (!strips.empty()) {
    // The platforms join the first and the last stretch of road: before the start
    // behind the starting marker, and after the end.
    Strip before = PlatformRows(strips.front().front(), -1.0f);
    std::reverse(before.begin(), before.end());
    before.push_back(strips.front().front());
    Strip after{strips.back().back()};
    const Strip beyond = PlatformRows(strips.back().back(), 1.0f);
    after.insert(after.end(), beyond.begin(), beyond.end());
    AddTop(*platforms, before);
    AddTop(*platforms, after);
    strips.front().insert(strips.front().begin(), before.begin(), before.end() - 1);
    strips.back().insert(strips.back().end(), after.begin() + 1, after.end());
  }
  for (const Strip& strip : strips) AddStrip(strip, *rails, *body);
  return {surface, platforms, rails, body};
}

}  // namespace velkor
