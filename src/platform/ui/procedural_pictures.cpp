// The colour pictures of the sprite atlas, painted layer over layer: the levels on a
// rounded tile, the hulls seen from above.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/procedural_sprites.h"
#include "platform/ui/sprite_geometry.h"

namespace velkor::platform {

namespace {

using namespace sprite_geometry;
using Shape = std::function<bool(Vector2)>;
using Paint = std::function<Color(Vector2)>;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Blends alpha along with the colours. Since t is clamped here, callers may pass values outside 0
// to 1 and get the nearer end colour.
Color Mix(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint Flat(Color color) {
  return [color](Vector2) { return color; };
}

// From `top` at y = y0 to `bottom` at y = y1.
Paint Vertical(Color top, Color bottom, float y0 = 0.0f, float y1 = 1.0f) {
  // Outside y0 to y1 the end colours continue, because Mix clamps. The ocean's sky runs from 0 to
  // 0.6, so y = 0.3 gives an even blend and everything below 0.6 has the bottom colour. y0 and y1
  // must differ, as their difference is the divisor.
  return [=](Vector2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// The box fills the whole cell, 0.5 each way from its centre, so only the rounded corners are left
// uncovered.
bool InTile(Vector2 p) { return InBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.16f); }

// Every layer stays on the tile.
PictureLayer OnTile(Shape inside, Paint color) {
  // Layers may therefore describe endless areas, such as everything below a wave, without spilling
  // into the rounded corners. The shape is moved into the closure because the layer outlives this
  // call.
  return {[inside = std::move(inside)](Vector2 p) { return InTile(p) && inside(p); }, std::move(color)};
}

bool InCircles(Vector2 p, std::span<const Vector3> circles) {
  for (const Vector3& circle : circles) {
    // Each circle is packed as centre x, centre y and radius. Overlapping circles act as one
    // shape, so a translucent colour does not build up where they meet.
    if (InCircle(p, {circle.x, circle.y}, circle.z)) return true;
  }
  return false;
}

float WaveHeight(float x, float base, float amplitude, float waves, float phase) {
  return base + amplitude * std::sin(kTwoPi * (waves * x + phase));
}

std::vector<PictureLayer> Ocean() {
  // The returned shapes are kept in the layers after this function ends, so they capture the
  // wave's numbers by value.
  const auto belowWave = [](float base, float amplitude, float waves, float phase) {
    return [=](Vector2 p) { return p.y > WaveHeight(p.x, base, amplitude, waves, phase); };
  };
  const auto crest = [](float base, float amplitude, float waves, float phase) {
    return [=](Vector2 p) {
      const float h = WaveHeight(p.x, base, amplitude, waves, phase);
      // The foam reaches 0.012 above the water line and 0.022 below it, measured straight up and
      // down. A crest must get the same four numbers as its water, or it would drift off the edge.
      return p.y > h - 0.012f && p.y < h + 0.022f;
    };
  };
  const Color foam{0.95f, 1.0f, 1.0f, 1.0f};
  // Painted from back to front: sky, sun, then three bodies of water, each starting lower than the
  // one before and covering its lower part. Moving an entry changes what hides what.
  return {
      OnTile([](Vector2) { return true; }, Vertical({0.3f, 0.7f, 0.98f, 1.0f}, {0.8f, 0.95f, 1.0f, 1.0f}, 0.0f, 0.6f)),
      OnTile([](Vector2 p) { return InCircle(p, {0.7f, 0.27f}, 0.19f); }, Flat({1.0f, 1.0f, 0.92f, 0.45f})),
      OnTile([](Vector2 p) { return InCircle(p, {0.7f, 0.27f}, 0.12f); }, Flat({1.0f, 0.88f, 0.35f, 1.0f})),
      OnTile(belowWave(0.56f, 0.018f, 2.5f, 0.1f),
             Vertical({0.15f, 0.78f, 0.8f, 1.0f}, {0.05f, 0.55f, 0.68f, 1.0f}, 0.55f, 1.0f)),
      OnTile(crest(0.56f, 0.018f, 2.5f, 0.1f), Flat({0.85f, 0.98f, 1.0f, 0.8f})),
      // The sun's glitter on the water.
      OnTile([](Vector2 p) {
               // Both bars lie on the farthest water, close under the sun's x of 0.7. That water
               // begins at y = 0.578 at the lowest, and the next wave's foam starts at 0.7 - 0.035
               // - 0.012 = 0.653 at the highest, so the bars, from 0.6 to 0.648, touch neither
               // edge.
               return (p.y > 0.6f && p.y < 0.615f && std::abs(p.x - 0.7f) < 0.09f) ||
                      (p.y > 0.635f && p.y < 0.648f && std::abs(p.x - 0.69f) < 0.05f);
             },
             Flat({1.0f, 0.97f, 0.8f, 0.85f})),
      OnTile(belowWave(0.7f, 0.035f, 1.6f, 0.35f),
             Vertical({0.0f, 0.62f, 0.72f, 1.0f}, {0.0f, 0.36f, 0.52f, 1.0f}, 0.65f, 1.0f)),
      OnTile(crest(0.7f, 0.035f, 1.6f, 0.35f), Flat(foam)),
      OnTile(belowWave(0.84f, 0.03f, 2.2f, 0.7f),
             Vertical({0.0f, 0.48f, 0.62f, 1.0f}, {0.0f, 0.27f, 0.42f, 1.0f}, 0.8f, 1.0f)),
      OnTile(crest(0.84f, 0.03f, 2.2f, 0.7f), Flat(foam)),
  };
}

std::vector<PictureLayer> Space() {
  const Vector2 planet{0.42f, 0.6f};
  const float planetRadius = 0.25f;
  // The ring in its own frame: turned with the planet's tilt and squashed to an ellipse.
  const auto ring = [planet](bool front) {
    return [planet, front](Vector2 p) {
      const Vector2 q = Turned(p, planet, -18.0f) - planet;
      // Stretching y by 3.4 turns the ellipse into a circle, so one radius test is enough. The
      // outer edge at 0.41 is then only 0.41 / 3.4, about 0.12, from the centre along the short
      // axis.
      const float radius = glm::length(Vector2(q.x, q.y * 3.4f));
      // The inner edge at 0.31 leaves a gap to the planet's 0.25 at the sides. Points with q.y
      // exactly 0 go to the back half, so the halves meet with neither gap nor overlap.
      return radius > 0.31f && radius < 0.41f && (q.y > 0.0f) == front;
    };
  };
  const std::array<Vector3, 12> stars{{{0.12f, 0.14f, 0.012f}, {0.3f, 0.09f, 0.008f}, {0.52f, 0.2f, 0.014f},
                                       {0.86f, 0.12f, 0.01f},  {0.9f, 0.45f, 0.012f}, {0.18f, 0.38f, 0.009f},
                                       {0.72f, 0.32f, 0.008f}, {0.1f, 0.7f, 0.011f},  {0.88f, 0.82f, 0.01f},
                                       {0.68f, 0.9f, 0.008f},  {0.38f, 0.3f, 0.007f}, {0.8f, 0.62f, 0.008f}}};
  const auto sparkle = [](Vector2 center, float size) {
    return [center, size](Vector2 p) {
      const Vector2 d = glm::abs(p - center);
      // The product bound draws the sides inward to a four-pointed star, and the sum ends its arms
      // at `size`. For size 0.07 an arm reaches 0.07 along an axis, but on the diagonal the star
      // ends at 0.2 * 0.07 = 0.014 in x and y.
      return d.x * d.y < size * size * 0.04f && d.x + d.y < size;
    };
  };
  return {
      OnTile([](Vector2) { return true; }, Vertical({0.04f, 0.03f, 0.14f, 1.0f}, {0.2f, 0.07f, 0.33f, 1.0f})),
      OnTile([stars](Vector2 p) { return InCircles(p, stars); }, Flat({1.0f, 1.0f, 1.0f, 0.95f})),
      OnTile(sparkle({0.66f, 0.12f}, 0.07f), Flat({0.7f, 0.95f, 1.0f, 1.0f})),
      OnTile(sparkle({0.2f, 0.56f}, 0.05f), Flat({1.0f, 0.85f, 1.0f, 1.0f})),
      OnTile([](Vector2 p) { return InCircle(p, {0.8f, 0.24f}, 0.06f); }, Flat({0.85f, 0.8f, 1.0f, 1.0f})),
      OnTile(ring(false), Flat({0.6f, 0.9f, 1.0f, 0.85f})),
      OnTile([planet, planetRadius](Vector2 p) { return InCircle(p, planet, planetRadius); },
             [planet, planetRadius](Vector2 p) {
               // Measures how far the point lies towards the upper left, where the light comes
               // from: 1 at that edge, 0 at the centre, -1 at the lower right edge.
               const float lit = glm::dot(p - planet, glm::normalize(Vector2(-1.0f, -1.0f))) / planetRadius;
               // The centre gets an even blend. The edges would give 1.1 and -0.1, which Mix
               // clamps, so a little of each rim has the pure light or dark colour.
               return Mix({0.32f, 0.18f, 0.68f, 1.0f}, {0.45f, 0.9f, 1.0f, 1.0f}, 0.5f + 0.6f * lit);
             }),
      OnTile(
          [planet, planetRadius](Vector2 p) {
            // Stripes follow the sine of the height: one every 2 pi / 34, about 0.185 of the cell,
            // and about 0.058 thick where the sine exceeds 0.55. Raising that limit thins them
            // without moving their middles.
            return InCircle(p, planet, planetRadius) && std::sin((p.y - planet.y) * 34.0f + 0.8f) > 0.55f;
          },
          Flat({0.25f, 0.12f, 0.55f, 0.35f})),
      OnTile(ring(true), Flat({0.7f, 0.95f, 1.0f, 1.0f})),
  };
}

std::vector<PictureLayer> Cloud() {
  const Vector2 sun{0.55f, 0.5f};
  // The undersides of three of these circles reach 0.37 or 0.38. The layer cuts them at y = 0.35,
  // which gives the cloud a flat base.
  const std::array<Vector3, 4> highCloud{{{0.18f, 0.3f, 0.07f}, {0.28f, 0.26f, 0.09f}, {0.38f, 0.3f, 0.07f},
                                          {0.28f, 0.32f, 0.06f}}};
  // The circles form only the bumpy top of the bank. Its layer also covers everything below y =
  // 0.76, which closes the gaps between them; the front bank does the same from 0.9.
  const std::array<Vector3, 5> backBank{{{0.05f, 0.74f, 0.11f}, {0.24f, 0.7f, 0.12f}, {0.46f, 0.75f, 0.09f},
                                         {0.7f, 0.69f, 0.11f}, {0.95f, 0.72f, 0.11f}}};
  const std::array<Vector3, 5> frontBank{{{0.1f, 0.86f, 0.13f}, {0.32f, 0.82f, 0.14f}, {0.55f, 0.87f, 0.12f},
                                          {0.76f, 0.82f, 0.14f}, {0.96f, 0.86f, 0.12f}}};
  return {
      OnTile([](Vector2) { return true; },
             [](Vector2 p) {
               const Color top{0.42f, 0.27f, 0.62f, 1.0f};
               const Color middle{1.0f, 0.52f, 0.6f, 1.0f};
               const Color bottom{1.0f, 0.82f, 0.45f, 1.0f};
               // Both gradients give `middle` at y = 0.45, so no edge shows where they join. The
               // lower one reaches `bottom` at 0.45 + 0.35 = 0.8 and keeps it from there down.
               return p.y < 0.45f ? Mix(top, middle, p.y / 0.45f) : Mix(middle, bottom, (p.y - 0.45f) / 0.35f);
             }),
      OnTile([sun](Vector2 p) { return InCircle(p, sun, 0.26f); }, Flat({1.0f, 0.85f, 0.5f, 0.35f})),
      // The sun's lower half is cut by thin bands, as it sinks into the haze.
      OnTile(
          [sun](Vector2 p) {
            // Below the centre the pattern repeats every 1/24, about 0.042, and the first 35
            // percent of each repeat is left out, a gap of about 0.015. The glow painted before
            // the sun shows through. The test on p.y comes first, so fmod gets no negative value.
            return InCircle(p, sun, 0.19f) && (p.y < sun.y || std::fmod((p.y - sun.y) * 24.0f, 1.0f) > 0.35f);
          },
          Vertical({1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.5f, 0.32f, 1.0f}, 0.31f, 0.69f)),
      OnTile([highCloud](Vector2 p) { return InCircles(p, highCloud) && p.y < 0.35f; }, Flat({1.0f, 0.8f, 0.86f, 0.95f})),
      OnTile([backBank](Vector2 p) { return InCircles(p, backBank) || p.y > 0.76f; },
             Vertical({1.0f, 0.72f, 0.8f, 1.0f}, {0.92f, 0.58f, 0.7f, 1.0f}, 0.58f, 0.84f)),
      OnTile([frontBank](Vector2 p) { return InCircles(p, frontBank) || p.y > 0.9f; },
             Vertical({1.0f, 0.97f, 0.97f, 1.0f}, {0.98f, 0.8f, 0.86f, 1.0f}, 0.68f, 1.0f)),
  };
}

// Hull pictures: a hull seen from above, nose up, in its own colours. Shapes are
// in the hull's units (x across, z forward, as its template builds it), the hull's
// middle at the cell's centre.

using HullShape = std::function<bool(Vector2)>;

// Cell fractions per hull unit: a hull 5.2 units wide takes up 0.676 of the cell.
constexpr float kHullScale = 0.13f;
// The z shown at the cell's centre. It is above 0 because the noses reach farther from the origin
// than the tails.
constexpr float kHullMiddle = 0.35f;

// Flips the vertical axis, as y grows downward in the cell while z grows towards the nose. The
// cell's centre (0.5, 0.5) becomes (0, 0.35), and the arrow's nose at z = 3.3 appears at y = 0.5 -
// 2.95 * 0.13, about 0.117.
Vector2 OnHull(Vector2 p) { return {(p.x - 0.5f) / kHullScale, (0.5f - p.y) / kHullScale + kHullMiddle}; }

PictureLayer HullPart(HullShape inside, Color color) {
  return {[inside = std::move(inside)](Vector2 p) { return inside(OnHull(p)); }, Flat(color)};
}

// A soft shadow below and right of the hull, so its outline reads on any panel.
PictureLayer HullShadow(HullShape outline) {
  // Moving the tested point back by the offset moves the outline forward by it: 0.14 to the right
  // and 0.2 towards the tail, or about 0.018 and 0.026 of the cell. The shadow has to be the first
  // layer, or it would darken the hull itself.
  return HullPart([outline = std::move(outline)](Vector2 q) { return outline(q - Vector2(0.14f, -0.2f)); },
                  {0.0f, 0.0f, 0.05f, 0.4f});
}

HullShape Polygon(std::vector<Vector2> points) {
  return [points = std::move(points)](Vector2 q) { return InPolygon(q, points); };
}
HullShape Box(Vector2 center, Vector2 half, float radius = 0.0f) {
  return [=](Vector2 q) { return InBox(q, center, half, radius); };
}
HullShape Ellipse(Vector2 center, Vector2 radii) {
  return [=](Vector2 q) {
    // Dividing by the radii turns the ellipse into a unit circle, so the squared length can be
    // compared with 1 without a root. Neither radius may be 0.
    const Vector2 d = (q - center) / radii;
    return glm::dot(d, d) <= 1.0f;
  };
}
HullShape Segment(Vector2 a, Vector2 b, float halfWidth) {
  return [=](Vector2 q) { return InSegment(q, a, b, halfWidth); };
}
// The shape on the left and its mirror on the right.
HullShape BothSides(HullShape shape) {
  // Only the left shape, with negative x, has to be written; a point on the right is tested again
  // with its x negated.
  return [shape = std::move(shape)](Vector2 q) { return shape(q) || shape({-q.x, q.y}); };
}
HullShape Union(std::vector<HullShape> shapes) {
  return [shapes = std::move(shapes)](Vector2 q) {
    // Gives one shape for all parts, so a hull's shadow is a single layer. Separate shadows of 0.4
    // alpha would add up to a darker patch where parts overlap. An empty list covers nothing.
    return std::any_of(shapes.begin(), shapes.end(), [q](const HullShape& shape) { return shape(q); });
  };
}

// White arrow with swept blue wings, glowing tips and twin fins.
std::vector<PictureLayer> ArrowHull() {
  const Color white{0.9f, 0.92f, 0.96f, 1.0f};
  const Color blue{0.15f, 0.42f, 0.95f, 1.0f};
  // The wing roots at x = -0.7 and -0.8 lie inside the fuselage, which is painted later and hides
  // the joint.
  const HullShape wings = BothSides(Polygon({{-0.7f, 0.9f}, {-2.6f, -1.2f}, {-2.6f, -2.0f}, {-0.8f, -1.6f}}));
  const HullShape fuselage = Polygon({{0.0f, 3.3f}, {-0.75f, 1.4f}, {-0.95f, -2.3f}, {0.95f, -2.3f}, {0.75f, 1.4f}});
  // Reaches from z = -2.15 to -2.65 while the fuselage, painted over it, ends at -2.3, so only the
  // last 0.35 shows.
  const HullShape engine = Box({0.0f, -2.4f}, {0.55f, 0.25f});
  return {
      HullShadow(Union({wings, fuselage, engine})),
      HullPart(wings, blue),
      HullPart(BothSides(Box({-2.6f, -1.6f}, {0.1f, 0.45f})), {0.3f, 0.95f, 1.0f, 1.0f}),
      HullPart(engine, {0.22f, 0.24f, 0.3f, 1.0f}),
      HullPart(Box({0.0f, -2.68f}, {0.42f, 0.08f}), {1.0f, 0.55f, 0.15f, 1.0f}),
      HullPart(fuselage, white),
      HullPart(Polygon({{0.0f, 3.0f}, {-0.25f, 1.6f}, {-0.25f, -2.3f}, {0.25f, -2.3f}, {0.25f, 1.6f}}), blue),
      HullPart(BothSides(Segment({-0.75f, -1.3f}, {-0.75f, -2.3f}, 0.09f)), blue),
      HullPart(Ellipse({0.0f, 0.9f}, {0.55f, 1.0f}), {0.06f, 0.1f, 0.22f, 1.0f}),
      HullPart(Ellipse({-0.14f, 1.25f}, {0.18f, 0.38f}), {0.3f, 0.6f, 0.95f, 1.0f}),
  };
}

// Wide red delta with a black spine, golden strakes and fin, and an amber canopy.
std::vector<PictureLayer> DeltaHull() {
  const Color dark{0.12f, 0.06f, 0.06f, 1.0f};
  const Color gold{0.98f, 0.8f, 0.15f, 1.0f};
  const Color flame{1.0f, 0.5f, 0.2f, 1.0f};
  const HullShape delta = Polygon({{0.0f, 3.4f}, {-2.6f, -2.2f}, {2.6f, -2.2f}});
  // Painted before the delta, whose rear edge is at z = -2.2. The boxes end at -2.35, which leaves
  // a strip of 0.15 glowing behind the wing.
  const HullShape glows = BothSides(Box({-1.6f, -2.25f}, {0.45f, 0.1f}));
  return {
      HullShadow(Union({delta, glows})),
      HullPart(glows, flame),
      HullPart(delta, {0.86f, 0.12f, 0.1f, 1.0f}),
      HullPart(Polygon({{0.0f, -0.6f}, {-1.1f, -2.21f}, {1.1f, -2.21f}}), dark),
      HullPart(BothSides(Segment({-0.4f, 0.84f}, {-1.8f, -2.04f}, 0.08f)), gold),
      HullPart(Box({0.0f, 0.1f}, {0.35f, 2.3f}), dark),
      HullPart(Box({0.0f, -2.3f}, {0.5f, 0.3f}), dark),
      HullPart(Box({0.0f, -2.66f}, {0.38f, 0.08f}), flame),
      HullPart(Segment({0.0f, -1.2f}, {0.0f, -2.4f}, 0.09f), gold),
      HullPart(Ellipse({0.0f, 1.1f}, {0.4f, 0.88f}), {0.9f, 0.6f, 0.1f, 1.0f}),
  };
}

// Two green pontoons joined by a golden bridge, with a ring at the back.
std::vector<PictureLayer> TwinHull() {
  const Color gold{0.95f, 0.76f, 0.25f, 1.0f};
  const Color glow{0.4f, 1.0f, 0.55f, 1.0f};
  // The ellipse is centred on the box's front edge at z = 2.0 and has the same half width, so its
  // front half forms a rounded nose up to 3.04.
  const HullShape pontoons =
      BothSides(Union({Box({-1.3f, -0.1f}, {0.58f, 2.1f}, 0.2f), Ellipse({-1.3f, 2.0f}, {0.58f, 1.04f})}));
  // The inner edge at x = -1.836 lies just inside the pontoon's side at -1.88, and the pontoon is
  // painted later, so no gap opens between them.
  const HullShape winglets = BothSides(Box({-2.236f, -1.6f}, {0.4f, 0.5f}));
  const HullShape bridge = Box({0.0f, 0.2f}, {1.1f, 1.1f});
  return {
      HullShadow(Union({pontoons, winglets, bridge})),
      HullPart(winglets, gold),
      HullPart(BothSides(Box({-2.55f, -1.6f}, {0.08f, 0.4f})), glow),
      HullPart(BothSides(Box({-1.3f, -2.24f}, {0.4f, 0.08f})), glow),
      HullPart(pontoons, {0.12f, 0.68f, 0.32f, 1.0f}),
      HullPart(BothSides(Box({-1.48f, 0.3f}, {0.12f, 1.8f}, 0.1f)), {0.35f, 0.86f, 0.5f, 1.0f}),
      HullPart(bridge, gold),
      HullPart(Box({0.0f, -1.9f}, {1.25f, 0.14f}), {0.98f, 0.82f, 0.3f, 1.0f}),
      HullPart(Ellipse({0.0f, 0.5f}, {0.5f, 0.75f}), {0.1f, 0.42f, 0.24f, 1.0f}),
      HullPart(Ellipse({-0.12f, 0.75f}, {0.16f, 0.28f}), {0.45f, 0.92f, 0.62f, 1.0f}),
  };
}

}  // namespace

std::span<const SpritePicture> ProceduralPictures() {
  // Built on the first call and kept until the program ends, so the returned span stays valid. A
  // new picture needs an entry here to be found.
  static const std::vector<SpritePicture> pictures{{"MapOcean", Ocean()},     {"MapSpace", Space()},
                                                   {"MapCloud", Cloud()},     {"HullArrow", ArrowHull()},
                                                   {"HullDelta", DeltaHull()}, {"HullTwin", TwinHull()}};
  return pictures;
}

}  // namespace velkor::platform
