/*
 * Builds one vertex-coloured mesh of quads laid along the centre line. Bends are found first by
 * comparing headings over a sliding window, and each then gets chevrons counted back from its
 * start, minus those too near a gap, the starting marker or the finish. Every shape goes through a
 * painter that appends to the shared mesh, so shapes are stored in the order they are added.
 */
#include "maps/road/road_markings.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace velkor {
namespace {

using platform::MeshData;
using platform::Vector3;

const Vector3 kChequerLight{0.95f, 0.95f, 0.95f};
const Vector3 kChequerDark{0.07f, 0.07f, 0.09f};
const Vector3 kHazard{1.0f, 0.55f, 0.08f};
const Vector3 kHazardDark{0.12f, 0.12f, 0.14f};

constexpr float kBendSampleStep = 5.0f;
constexpr float kBendWindow = 30.0f;
constexpr float kBendRadius = 700.0f;
constexpr float kBendSpacing = 150.0f;
constexpr float kChevronSpacing = 25.0f;
constexpr int kChevronsPerBend = 3;
constexpr float kChevronLength = 7.0f;  // along the road, from the tip to each arm's end
constexpr float kClearOfGaps = 8.0f;
constexpr float kLipLength = 5.0f;
constexpr float kLipHeight = 0.8f;
constexpr int kLipStripes = 10;

// A quad painted on the road, its corners given across (x) and along (z) the road
// from `distance` and `height` above the surface, each mapped through the road's
// own frame so paint follows bends and banking.
struct Painter {
  const CentreLine& line;
  MeshData& mesh;

  // The centre line clamps its distance, so a corner beyond either end of the road lands on that
  // end.
  Vector3 At(float distance, float across, float along, float height = 0.0f) const {
    return line.At(distance + along).At(across, height);
  }

  // Corners must run round the outline, since the triangles are 0-1-2 and 0-2-3. Each quad has its
  // own four vertices, which keeps its colour from blending into its neighbour's.
  void Quad(const Vector3 (&corners)[4], Vector3 color, Vector3 normal) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vector3& corner : corners) {
      mesh.positions.push_back(corner);
      mesh.normals.push_back(normal);
      mesh.colors.push_back(color);
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }

  // Each corner follows its own road frame, but all four share the normal found at `distance`.
  void Flat(float distance, float x0, float z0, float x1, float z1, float x2, float z2, float x3, float z3,
            Vector3 color) {
    const Vector3 up = line.At(distance).up;
    Quad({At(distance, x0, z0), At(distance, x1, z1), At(distance, x2, z2), At(distance, x3, z3)}, color, up);
  }
};

// Zero along +z and growing towards +x, so a positive change of heading is a turn to the right.
float Heading(const CentreLine& line, float distance) {
  const Vector3 forward = line.At(distance).forward;
  return std::atan2(forward.x, forward.z);
}

// Brings a difference of headings back to the short way round: from 3.1 to -3.1 is -6.2, which
// becomes about 0.08, a slight right turn.
float WrappedAngle(float radians) {
  constexpr float kPi = 3.14159265f;
  while (radians > kPi) radians -= 2.0f * kPi;
  while (radians < -kPi) radians += 2.0f * kPi;
  return radians;
}

void AddChequers(Painter& paint, float distance, float width, int rows) {
  // Rounding to whole columns makes the band fill the width exactly: 20 units give 8 squares of
  // 2.5, while 6 units are held to 4 squares of 1.5.
  const int columns = std::max(4, static_cast<int>(std::round(width / 2.5f)));
  const float square = width / static_cast<float>(columns);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float x0 = -0.5f * width + square * static_cast<float>(column);
      const float x1 = x0 + square;
      const float z0 = square * static_cast<float>(row);
      const float z1 = z0 + square;
      const Vector3 color = (row + column) % 2 == 0 ? kChequerLight : kChequerDark;
      paint.Flat(distance, x0, z0, x0, z1, x1, z1, x1, z0, color);
    }
  }
}

// A ">" (side +1) or "<" (side −1) across the middle of the road.
void AddChevron(Painter& paint, float distance, float width, float side, Vector3 color) {
  // On a road 20 wide with side +1, the tip is at x = 3.4 and the arms end at -3.4, each arm 1.4
  // wide across the road; side -1 mirrors this.
  const float halfSpan = 0.17f * width;
  const float stroke = 0.07f * width;
  const float tip = side * halfSpan;
  const float tail = -side * halfSpan;
  const float inner = -side * stroke;
  paint.Flat(distance, tail, kChevronLength, tail - inner, kChevronLength, tip, 0.0f, tip + inner, 0.0f, color);
  paint.Flat(distance, tip + inner, 0.0f, tip, 0.0f, tail - inner, -kChevronLength, tail, -kChevronLength, color);
}

// A striped wedge across the road rising to kLipHeight at `edge`, where the road
// breaks off (`towardsGap` +1) or resumes (−1), with its face over the gap.
void AddLip(Painter& paint, float edge, float towardsGap) {
  const RoadFrame frame = paint.line.At(edge);
  const float foot = -towardsGap * kLipLength;
  const float stripe = frame.width / static_cast<float>(kLipStripes);
  for (int i = 0; i < kLipStripes; ++i) {
    const float x0 = -0.5f * frame.width + stripe * static_cast<float>(i);
    const float x1 = x0 + stripe;
    const Vector3 color = i % 2 == 0 ? kHazard : kHazardDark;
    const Vector3 slope = glm::normalize(frame.up * kLipLength + frame.forward * (towardsGap * kLipHeight));
    paint.Quad({paint.At(edge, x0, foot), paint.At(edge, x0, 0.0f, kLipHeight), paint.At(edge, x1, 0.0f, kLipHeight),
                paint.At(edge, x1, foot)},
               color, slope);
    // The face swaps the two colours, so each stripe meets its opposite along the top edge.
    paint.Quad({paint.At(edge, x0, 0.0f), paint.At(edge, x0, 0.0f, kLipHeight), paint.At(edge, x1, 0.0f, kLipHeight),
                paint.At(edge, x1, 0.0f)},
               i % 2 == 0 ? kHazardDark : kHazard, frame.forward * towardsGap);
  }
}

bool NearGap(float distance, const std::vector<TrackGap>& gaps) {
  return std::any_of(gaps.begin(), gaps.end(), [&](const TrackGap& gap) {
    return distance > gap.distance - kClearOfGaps && distance < gap.distance + gap.length + kClearOfGaps;
  });
}

}  // namespace

std::vector<Bend> FindBends(const CentreLine& centreLine) {
  std::vector<Bend> bends;
  // An arc of 30 units on a radius of 700 turns the heading by 30 / 700, about 0.043 radians; a
  // tighter bend turns it further.
  const float threshold = kBendWindow / kBendRadius;
  float previousSide = 0.0f;
  // The window looks ahead, so a bend can be reported up to 30 units before the road starts to
  // turn, and a road shorter than the window has none.
  for (float d = 0.0f; d + kBendWindow <= centreLine.length(); d += kBendSampleStep) {
    const float turn = WrappedAngle(Heading(centreLine, d + kBendWindow) - Heading(centreLine, d));
    const float side = std::abs(turn) > threshold ? (turn > 0.0f ? 1.0f : -1.0f) : 0.0f;
    const bool spaced = bends.empty() || d - bends.back().distance >= kBendSpacing;
    if (side != 0.0f && side != previousSide && spaced) bends.push_back({d, side});
    // Updated even when the spacing rejects a bend. After a right bend at 100, a left one starting
    // at 180 is dropped and stays dropped while it lasts, rather than appearing late at 250.
    previousSide = side;
  }
  return bends;
}

platform::MeshData BuildRoadMarkings(const CentreLine& centreLine, const TrackData& track,
                                     platform::Vector3 accent) {
  MeshData mesh;
  Painter paint{centreLine, mesh};
  AddChequers(paint, track.startingPosition.distance, centreLine.At(track.startingPosition.distance).width, 2);
  AddChequers(paint, track.finish.distance, centreLine.At(track.finish.distance).width, 3);

  // Both limits apply to a chevron's tip, so its own reach of 7 units is added to the clearance of
  // 8.
  const float firstChevron = track.startingPosition.distance + kChevronLength + kClearOfGaps;
  const float lastChevron = track.finish.distance - kChevronLength - kClearOfGaps;
  for (const Bend& bend : FindBends(centreLine)) {
    for (int i = 1; i <= kChevronsPerBend; ++i) {
      // A bend at 200 gets tips at 175, 150 and 125; a skipped one leaves the others where they
      // are.
      const float at = bend.distance - kChevronSpacing * static_cast<float>(i);
      if (at < firstChevron || at > lastChevron || NearGap(at, track.gaps)) continue;
      AddChevron(paint, at, centreLine.At(at).width, bend.side, accent);
    }
  }

  for (const TrackGap& gap : track.gaps) {
    AddLip(paint, gap.distance, 1.0f);
    AddLip(paint, gap.distance + gap.length, -1.0f);
  }
  return mesh;
}

}  // namespace velkor
