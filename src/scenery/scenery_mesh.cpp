/*
 * Builds the meshes of the scenery pieces at about unit size, for the caller to scale, with the
 * colours in the vertices. The shapes start from unit spheres, which all but the planets push in
 * or out by random bumps. Islands and asteroids then go through Faceted for flat faces, while
 * planets and clouds keep smooth normals. Everything draws on the one generator passed in, so
 * adding, dropping or reordering a draw changes the meshes made after it too.
 */
#include "scenery/scenery_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/procedural_mesh.h"
#include "scenery/scenery_random.h"

namespace velkor {
namespace {

using platform::MeshData;
using platform::Vector3;

constexpr float kTau = 6.28318530718f;

// Smooth round bumps on the unit sphere: the radius along a direction, within
// 1 ± height however the bumps overlap.
class Bumps {
 public:
  Bumps(SceneryRandom& random, int count, float height) : height_(height) {
    for (int i = 0; i < count; ++i) {
      // Dents go only 0.4 as deep as bumps rise. Angular radii from 0.35 to 1.1 keep the cosine
      // below 0.94, so Radius never divides by zero.
      bumps_.push_back({random.Direction(), random.Range(-0.4f, 1.0f) * height,
                        std::cos(random.Range(0.35f, 1.1f))});
    }
  }

  float Radius(Vector3 direction) const {
    float radius = 1.0f;
    for (const Bump& bump : bumps_) {
      // `direction` must have unit length. t runs from 0 at the bump's rim to 1 at its centre and
      // is then smoothed, so the rim shows no crease: with reach 0.5 and height 0.2, a cosine of
      // 0.75 gives t = 0.5 and adds 0.1.
      const float t = std::clamp((glm::dot(direction, bump.centre) - bump.reach) / (1.0f - bump.reach), 0.0f, 1.0f);
      radius += bump.height * t * t * (3.0f - 2.0f * t);
    }
    return std::clamp(radius, 1.0f - height_, 1.0f + height_);
  }

 private:
  struct Bump {
    Vector3 centre;
    float height;
    float reach;  // the cosine of the bump's angular radius
  };
  float height_;
  std::vector<Bump> bumps_;
};

// The same triangles with their own corners, so each shows one flat normal and one
// colour: the low-polygon look of rock. `colourOf` gets the centre of a triangle.
template <class ColourOf>
MeshData Faceted(const MeshData& mesh, ColourOf colourOf) {
  MeshData faceted;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.positions[mesh.indices[i]];
    const Vector3 b = mesh.positions[mesh.indices[i + 1]];
    const Vector3 c = mesh.positions[mesh.indices[i + 2]];
    const Vector3 across = glm::cross(b - a, c - a);
    if (glm::length(across) < 1e-6f) continue;  // the sphere's poles
    const Vector3 centre = (a + b + c) / 3.0f;
    Vector3 normal = glm::normalize(across);
    // The shapes are star-shaped about the origin: the outside faces away from it.
    if (glm::dot(normal, centre) < 0.0f) normal = -normal;
    // Called once per kept triangle, so a colour that draws random numbers advances the generator
    // by as many draws as there are triangles.
    const Vector3 colour = colourOf(centre);
    for (Vector3 corner : {a, b, c}) {
      faceted.indices.push_back(static_cast<std::uint32_t>(faceted.positions.size()));
      faceted.positions.push_back(corner);
      faceted.normals.push_back(normal);
      faceted.colors.push_back(colour);
    }
  }
  return faceted;
}

// A green island with a sandy shore and rocky peaks over an uneven coast.
MeshData BuildIsland(SceneryRandom& random) {
  const Bumps coast(random, 7, 0.35f);
  const float peak = random.Range(0.22f, 0.4f);
  MeshData dome = platform::BuildSphere(1.0f, 16);
  for (Vector3& position : dome.positions) {
    const float radius = coast.Radius(position);
    // Clamped because pow gives NaN for a negative base with this exponent. The power makes the
    // shore shallow and the slope steeper higher up: 0.5 becomes about 0.35.
    const float up = std::max(position.y, 0.0f);
    position = {position.x * radius, peak * radius * std::pow(up, 1.5f), position.z * radius};
  }
  // Only the upper half: the lower one is flattened onto the sea and never seen.
  MeshData upper = dome;
  upper.indices.clear();
  for (std::size_t i = 0; i + 2 < dome.indices.size(); i += 3) {
    // The normals are still those of the round sphere, so they tell the lower half even though its
    // positions are now flat. The small margin keeps triangles that touch the equator.
    const bool below = std::any_of(dome.indices.begin() + static_cast<std::ptrdiff_t>(i),
                                   dome.indices.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                   [&](std::uint32_t index) { return dome.normals[index].y < -1e-3f; });
    if (!below) upper.indices.insert(upper.indices.end(), dome.indices.begin() + static_cast<std::ptrdiff_t>(i),
                                     dome.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  // The highest a point can get, as coast.Radius stops at 1.35. With peak 0.3 this is 0.405: sand
  // below 0.0243, green below 0.2025, rock above.
  const float top = peak * 1.35f;
  return Faceted(upper, [&](Vector3 centre) {
    const float shade = random.Range(0.9f, 1.05f);
    const float height = centre.y / top;
    if (height < 0.06f) return Vector3(0.86f, 0.79f, 0.56f) * shade;
    if (height < 0.5f) return Vector3(0.24f, 0.52f, 0.24f) * shade;
    return Vector3(0.46f, 0.43f, 0.39f) * shade;
  });
}

// A lumpy, flattened grey-brown rock.
MeshData BuildAsteroid(SceneryRandom& random) {
  const Bumps lumps(random, 6, 0.3f);
  const Vector3 squash(1.0f, random.Range(0.6f, 0.9f), random.Range(0.7f, 1.0f));
  MeshData rock = platform::BuildSphere(1.0f, 10);
  for (Vector3& position : rock.positions) position *= lumps.Radius(position) * squash;
  const Vector3 tint(random.Range(0.4f, 0.5f), random.Range(0.36f, 0.42f), random.Range(0.34f, 0.4f));
  return Faceted(rock, [&](Vector3) { return tint * random.Range(0.75f, 1.1f); });
}

// A banded planet, every other one with a flat ring around its equator.
MeshData BuildPlanet(SceneryRandom& random) {
  constexpr std::array<std::pair<Vector3, Vector3>, 4> kPalettes{{
      {{0.85f, 0.52f, 0.34f}, {0.96f, 0.85f, 0.66f}},
      {{0.3f, 0.6f, 0.8f}, {0.78f, 0.92f, 0.96f}},
      {{0.52f, 0.34f, 0.74f}, {0.92f, 0.62f, 0.82f}},
      {{0.72f, 0.62f, 0.3f}, {0.48f, 0.34f, 0.22f}},
  }};
  // Cutting off the fraction picks the palette: 0.6 × 4 = 2.4 gives index 2. Value() must stay
  // below 1 for the index to fit.
  const auto& palette = kPalettes[static_cast<std::size_t>(random.Value() * kPalettes.size())];
  const float bands = random.Range(5.0f, 11.0f);
  const float phase = random.Range(0.0f, kTau);
  const float wobble = random.Range(0.2f, 0.6f);
  MeshData planet = platform::BuildSphere(1.0f, 32);
  for (const Vector3& position : planet.positions) {
    const float around = std::atan2(position.z, position.x);
    // A whole number of waves around, here 3, makes the wobble meet itself where atan2 jumps from
    // π to -π. The band stays within 0 to 1, as mix needs.
    const float band = 0.5f + 0.5f * std::sin(position.y * bands + phase + wobble * std::sin(3.0f * around));
    planet.colors.push_back(glm::mix(palette.first, palette.second, band));
  }
  // Left to chance, so ringed planets do not strictly alternate with plain ones.
  if (random.Value() < 0.5f) return planet;
  const float inner = random.Range(1.4f, 1.6f);
  const float outer = inner + random.Range(0.4f, 0.8f);
  constexpr int kSegments = 48;
  const auto first = static_cast<std::uint32_t>(planet.positions.size());
  // The last pair repeats the first position to close the ring, which makes 49 pairs for 48
  // segments, each with its inner point first.
  for (int i = 0; i <= kSegments; ++i) {
    const float angle = kTau * static_cast<float>(i) / kSegments;
    const Vector3 along(std::cos(angle), 0.0f, std::sin(angle));
    for (float radius : {inner, outer}) {
      planet.positions.push_back(along * radius);
      planet.normals.push_back(platform::Vectors::Up);
      planet.colors.push_back(glm::mix(palette.second, Vector3(0.9f), 0.5f) * (radius == inner ? 0.8f : 1.0f));
    }
  }
  for (std::uint32_t i = 0; i < kSegments; ++i) {
    const std::uint32_t a = first + 2 * i;
    planet.indices.insert(planet.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  return planet;
}

// A row of soft round puffs with a flat base: bright on top, rosy underneath.
MeshData BuildCloudBank(SceneryRandom& random) {
  const int puffs = static_cast<int>(random.Range(5.0f, 9.0f));
  MeshData bank;
  for (int i = 0; i < puffs; ++i) {
    // Each puff keeps to its own slot of the row: with 5 puffs the first lands between -0.736 and
    // -0.544, and the second no lower than -0.416.
    const float along = -0.8f + 1.6f * (static_cast<float>(i) + random.Range(0.2f, 0.8f)) / static_cast<float>(puffs);
    const float height = random.Range(0.22f, 0.42f) * (1.0f - 0.5f * std::abs(along));
    const Vector3 size(height * random.Range(1.2f, 1.7f), height, height * random.Range(1.1f, 1.5f));
    const Vector3 centre(along, 0.25f * height, random.Range(-0.25f, 0.25f));
    const Bumps lumps(random, 4, 0.15f);
    MeshData puff = platform::BuildSphere(1.0f, 12);
    const auto first = static_cast<std::uint32_t>(bank.positions.size());
    for (std::size_t v = 0; v < puff.positions.size(); ++v) {
      const Vector3 direction = puff.positions[v];
      Vector3 position = centre + direction * size * lumps.Radius(direction);
      Vector3 normal = puff.normals[v];
      // Points under the base are pressed onto it and made to face down, which also gives them the
      // rosy end of the colour mix.
      if (position.y < 0.0f) {
        position.y = 0.0f;
        normal = -platform::Vectors::Up;
      }
      bank.positions.push_back(position);
      bank.normals.push_back(normal);
      bank.colors.push_back(glm::mix(Vector3(0.88f, 0.64f, 0.7f), Vector3(1.0f, 0.95f, 0.88f), 0.5f + 0.5f * normal.y));
    }
    // A puff's indices count from its own first point, so they are shifted past the points already
    // in the bank.
    for (std::uint32_t index : puff.indices) bank.indices.push_back(first + index);
  }
  return bank;
}

}  // namespace

MeshData BuildSceneryMesh(SceneryKind kind, SceneryRandom& random) {
  switch (kind) {
    case SceneryKind::Islands: return BuildIsland(random);
    case SceneryKind::Asteroids: return BuildAsteroid(random);
    case SceneryKind::Planets: return BuildPlanet(random);
    case SceneryKind::CloudBanks: return BuildCloudBank(random);
  }
  // Only a value outside the listed kinds gets here, and its mesh is empty.
  return {};
}

}  // namespace velkor
