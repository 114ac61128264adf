/*
 * Defines the one-colour sprites as tests that say whether a point of the unit cell is inside a
 * shape. Each test joins simple boxes, circles, rings, segments and polygons with "or", and cuts
 * holes with "and not". A shape has no colours of its own, so inner detail has to be a gap. The
 * table is built once, on the first request, and later requests get a view of the same table.
 */
#include "platform/ui/procedural_sprites.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/sprite_geometry.h"

namespace velkor::platform {

namespace {

using Shape = std::function<bool(Vector2)>;
using namespace sprite_geometry;

// Points alternating between two radii around the centre, the first straight up.
std::vector<Vector2> Burst(int points, float outer, float inner) {
  std::vector<Vector2> outline;
  for (int i = 0; i < points * 2; ++i) {
    // Steps half a point at a time, clockwise on screen, as y grows downward. Burst(5, 0.47, 0.2)
    // gives ten corners 36 degrees apart: the first at (0.5, 0.03), the next on the inner radius.
    // `points` must be above 0.
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
    const float radius = i % 2 == 0 ? outer : inner;
    outline.emplace_back(0.5f + radius * std::sin(angle), 0.5f - radius * std::cos(angle));
  }
  return outline;
}

Shape Arrow(bool pointsLeft) {
  return [pointsLeft](Vector2 p) {
    // The shape below points left. Mirroring the tested point makes it point right, so both arrows
    // share one set of numbers.
    if (!pointsLeft) p.x = 1.0f - p.x;
    const std::array<Vector2, 3> head{{{0.15f, 0.5f}, {0.5f, 0.18f}, {0.5f, 0.82f}}};
    // The shaft starts at x = 0.46, a little inside the head's base at 0.5, so the two join
    // without a seam.
    return InPolygon(p, head) || InBox(p, {0.66f, 0.5f}, {0.2f, 0.1f});
  };
}

std::vector<SpriteShape> MakeSprites() {
  // Both outlines are worked out once and copied into their shapes, not rebuilt for every point
  // tested.
  const std::vector<Vector2> star = Burst(5, 0.47f, 0.2f);
  const std::vector<Vector2> badge = Burst(12, 0.48f, 0.38f);
  return {
      {"White", [](Vector2) { return true; }},
      {"RoundedPanel", [](Vector2 p) { return InBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.375f); }, 0.375f},
      // The rim of the rounded panel, to outline one.
      {"RoundedFrame",
       [](Vector2 p) {
         // The inner box is 0.06 smaller on each side, and so is its corner radius, 0.375 - 0.06 =
         // 0.315, which keeps the rim equally wide around the corners.
         return InBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.375f) && !InBox(p, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.315f);
       },
       0.375f},
      {"Circle", [](Vector2 p) { return InCircle(p, {0.5f, 0.5f}, 0.48f); }},
      {"Ring", [](Vector2 p) { return InRing(p, {0.5f, 0.5f}, 0.42f, 0.06f); }},
      {"Lock",
       [](Vector2 p) {
         const bool body = InBox(p, {0.5f, 0.66f}, {0.3f, 0.22f}, 0.05f);
         // Only the ring's upper part is kept. It is cut at y = 0.5, below the body's top edge at
         // 0.44, so its ends run into the body.
         const bool shackle = InRing(p, {0.5f, 0.4f}, 0.18f, 0.05f) && p.y < 0.5f;
         return (body && !InCircle(p, {0.5f, 0.64f}, 0.06f)) || shackle;
       }},
      {"Coin",
       [](Vector2 p) {
         return InCircle(p, {0.5f, 0.5f}, 0.46f) && !InRing(p, {0.5f, 0.5f}, 0.33f, 0.025f) &&
                !InBox(p, {0.5f, 0.5f}, {0.05f, 0.17f});
       }},
      {"Play",
       [](Vector2 p) {
         const std::array<Vector2, 3> triangle{{{0.3f, 0.18f}, {0.3f, 0.82f}, {0.84f, 0.5f}}};
         return InPolygon(p, triangle);
       }},
      {"Pause",
       [](Vector2 p) {
         return InBox(p, {0.33f, 0.5f}, {0.1f, 0.32f}, 0.03f) || InBox(p, {0.67f, 0.5f}, {0.1f, 0.32f}, 0.03f);
       }},
      {"Restart",
       [](Vector2 p) {
         // Leaves the upper right of the ring open for the arrowhead. The middle of the head's
         // base, (0.5, 0.22), is on the ring's radius of 0.3 around (0.5, 0.52), so the head
         // continues the arc.
         const bool arc = InRing(p, {0.5f, 0.52f}, 0.3f, 0.07f) && !(p.x > 0.5f && p.y < 0.45f);
         const std::array<Vector2, 3> head{{{0.5f, 0.08f}, {0.5f, 0.36f}, {0.7f, 0.22f}}};
         return arc || InPolygon(p, head);
       }},
      {"Home",
       [](Vector2 p) {
         const std::array<Vector2, 3> roof{{{0.08f, 0.5f}, {0.5f, 0.12f}, {0.92f, 0.5f}}};
         const bool body = InBox(p, {0.5f, 0.68f}, {0.28f, 0.2f});
         // The door reaches down to y = 0.89, just past the wall's end at 0.88, so it is open at
         // the bottom.
         return (InPolygon(p, roof) || body) && !InBox(p, {0.5f, 0.76f}, {0.08f, 0.13f});
       }},
      {"Map",
       [](Vector2 p) {
         const std::array<Vector2, 8> sheet{{{0.1f, 0.25f}, {0.37f, 0.15f}, {0.63f, 0.25f}, {0.9f, 0.15f},
                                             {0.9f, 0.75f}, {0.63f, 0.85f}, {0.37f, 0.75f}, {0.1f, 0.85f}}};
         // The fold lines run between the sheet's own corners; moving a corner means moving its
         // fold too.
         const bool folds = InSegment(p, {0.37f, 0.15f}, {0.37f, 0.75f}, 0.02f) ||
                            InSegment(p, {0.63f, 0.25f}, {0.63f, 0.85f}, 0.02f);
         return InPolygon(p, sheet) && !folds;
       }},
      {"Shop",
       [](Vector2 p) {
         const std::array<Vector2, 4> basket{{{0.2f, 0.28f}, {0.88f, 0.3f}, {0.78f, 0.62f}, {0.3f, 0.62f}}};
         return InPolygon(p, basket) || InSegment(p, {0.06f, 0.18f}, {0.22f, 0.22f}, 0.04f) ||
                InSegment(p, {0.22f, 0.22f}, {0.3f, 0.62f}, 0.04f) || InCircle(p, {0.36f, 0.78f}, 0.08f) ||
                InCircle(p, {0.72f, 0.78f}, 0.08f);
       }},
      {"Gear",
       [](Vector2 p) {
         const Vector2 d = p - Vector2(0.5f);
         const float radius = glm::length(d);
         // The cosine peaks eight times in a turn, which gives eight teeth. The limit 0.2 makes
         // each a little narrower than the gap beside it; a higher limit makes them thinner.
         const bool tooth = radius < 0.44f && std::cos(8.0f * std::atan2(d.y, d.x)) > 0.2f;
         return (radius < 0.32f || tooth) && radius > 0.13f;
       }},
      {"Video",
       [](Vector2 p) {
         const std::array<Vector2, 3> lens{{{0.66f, 0.5f}, {0.92f, 0.28f}, {0.92f, 0.72f}}};
         return InBox(p, {0.38f, 0.5f}, {0.3f, 0.22f}, 0.06f) || InPolygon(p, lens);
       }},
      {"Ship",
       [](Vector2 p) {
         // A hull seen from above, nose up: swept wings and two engines at the tail.
         const std::array<Vector2, 11> hull{{{0.5f, 0.06f}, {0.62f, 0.42f}, {0.94f, 0.74f}, {0.92f, 0.84f},
                                             {0.6f, 0.74f}, {0.57f, 0.92f}, {0.43f, 0.92f}, {0.4f, 0.74f},
                                             {0.08f, 0.84f}, {0.06f, 0.74f}, {0.38f, 0.42f}}};
         return InPolygon(p, hull) && !InBox(p, {0.5f, 0.36f}, {0.04f, 0.1f}, 0.04f);
       }},
      {"ArrowLeft", Arrow(true)},
      {"ArrowRight", Arrow(false)},
      {"Star", [star](Vector2 p) { return InPolygon(p, star); }},
      {"New", [badge](Vector2 p) { return InPolygon(p, badge); }},
      {"Cross",
       [](Vector2 p) {
         return InSegment(p, {0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f) || InSegment(p, {0.78f, 0.22f}, {0.22f, 0.78f}, 0.08f);
       }},
      {"Speaker",
       [](Vector2 p) {
         const std::array<Vector2, 4> cone{{{0.3f, 0.38f}, {0.54f, 0.16f}, {0.54f, 0.84f}, {0.3f, 0.62f}}};
         const Vector2 d = p - Vector2(0.5f, 0.5f);
         // Keeps a wedge to the right, about 48 degrees up and down from level, so the rings below
         // become sound waves in front of the cone.
         const bool ahead = d.x > 0.0f && std::abs(d.y) < d.x * 1.1f;
         const bool waves = ahead && (InRing(p, {0.5f, 0.5f}, 0.2f, 0.035f) || InRing(p, {0.5f, 0.5f}, 0.34f, 0.035f));
         return InBox(p, {0.22f, 0.5f}, {0.1f, 0.12f}, 0.02f) || InPolygon(p, cone) || waves;
       }},
      {"Note",
       [](Vector2 p) {
         const auto head = [p](Vector2 center) {
           // Turns the point instead of the ellipse, so the test below can use plain axes of 0.11
           // and 0.08.
           const Vector2 d = Turned(p, center, 25.0f) - center;
           return (d.x * d.x) / (0.11f * 0.11f) + (d.y * d.y) / (0.08f * 0.08f) <= 1.0f;
         };
         const std::array<Vector2, 4> beam{{{0.36f, 0.18f}, {0.8f, 0.08f}, {0.8f, 0.2f}, {0.36f, 0.3f}}};
         return head({0.28f, 0.76f}) || head({0.72f, 0.66f}) || InBox(p, {0.37f, 0.48f}, {0.025f, 0.28f}) ||
                InBox(p, {0.81f, 0.38f}, {0.025f, 0.28f}) || InPolygon(p, beam);
       }},
      {"Tilt",
       [](Vector2 p) {
         // The phone's body and its screen are both tested in this turned frame, so they tilt
         // together. The arcs beside it use the unturned point and stay level.
         const Vector2 q = Turned(p, {0.5f, 0.5f}, 22.0f);
         const bool phone = InBox(q, {0.5f, 0.5f}, {0.16f, 0.3f}, 0.05f) && !InBox(q, {0.5f, 0.48f}, {0.11f, 0.22f}, 0.01f);
         const Vector2 d = p - Vector2(0.5f, 0.5f);
         const bool sides = std::abs(d.y) < 0.16f && std::abs(d.x) > 0.3f;
         return phone || (sides && InRing(p, {0.5f, 0.5f}, 0.43f, 0.035f));
       }},
      {"Pad",
       [](Vector2 p) {
         const std::array<Vector2, 3> left{{{0.1f, 0.5f}, {0.36f, 0.3f}, {0.36f, 0.7f}}};
         const std::array<Vector2, 3> right{{{0.9f, 0.5f}, {0.64f, 0.3f}, {0.64f, 0.7f}}};
         return InPolygon(p, left) || InPolygon(p, right);
       }},
      {"Sliders",
       [](Vector2 p) {
         bool inside = false;
         const std::array<float, 3> knobs{0.3f, 0.68f, 0.45f};
         for (int row = 0; row < 3; ++row) {
           // The rows lie at y = 0.25, 0.5 and 0.75, each with its own knob position from `knobs`.
           const float y = 0.25f + 0.25f * static_cast<float>(row);
           inside = inside || InBox(p, {0.5f, y}, {0.38f, 0.025f}) || InCircle(p, {knobs[row], y}, 0.08f);
         }
         return inside;
       }},
      {"More",
       [](Vector2 p) {
         return InCircle(p, {0.2f, 0.5f}, 0.09f) || InCircle(p, {0.5f, 0.5f}, 0.09f) || InCircle(p, {0.8f, 0.5f}, 0.09f);
       }},
  };
}

}  // namespace

std::span<const SpriteShape> ProceduralSprites() {
  // Kept until the program ends, so the returned span stays valid.
  static const std::vector<SpriteShape> sprites = MakeSprites();
  return sprites;
}

}  // namespace velkor::platform
