#include "scenery/scenery.h"

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "maps/road/track_builder.h"
#include "maps/road/track_data.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "scenery/scenery_placement.h"
#include "scenery/scenery_random.h"

namespace velkor {
namespace {

using platform::Vector3;

constexpr float kTau = 6.28318530718f;
// Meshes made per kind and shared by its pieces, each shown turned and scaled.
constexpr int kVariants = 6;
// The share of the far clip over which a planet grows in.
constexpr float kEmergence = 0.1f;

platform::Material MaterialOf(SceneryKind kind) {
  platform::Material material;
  material.color = {1.0f, 1.0f, 1.0f};  // the vertex colours carry the look
  // Planets stand beyond the fog's end, where a fogged surface would vanish.
  if (kind == SceneryKind::Planets) material.fog = false;
  // Clouds glow a little in the low sun, so they read soft rather than solid.
  if (kind == SceneryKind::CloudBanks) material.emission = {0.22f, 0.14f, 0.12f};
  return material;
}

// A turn that keeps the kind's up: islands and clouds only turn about the vertical,
// planets lean a little, asteroids tumble any way.
platform::Quaternion RestingRotation(SceneryKind kind, SceneryRandom& random) {
  const float heading = random.Range(0.0f, 360.0f);
  switch (kind) {
    case SceneryKind::Islands:
    case SceneryKind::CloudBanks: return platform::Euler({0.0f, heading, 0.0f});
    case SceneryKind::Planets: return platform::Euler({random.Range(-25.0f, 25.0f), heading, random.Range(-25.0f, 25.0f)});
    case SceneryKind::Asteroids: return platform::Euler({random.Range(0.0f, 360.0f), heading, random.Range(0.0f, 360.0f)});
  }
  return platform::QuaternionIdentity;
}

// A [least, most] pair of the bounds, least first.
void CheckRange(platform::Vector2 range, float least, float most, std::string_view field,
                const platform::FieldCheck& check) {
  if (!(range.x >= least && range.x <= range.y && range.y <= most)) {
    check.Fail(field, fmt::format("expected [min, max] with {} <= min <= max <= {}", least, most));
  }
}

}  // namespace

void Scenery::Validate(const platform::FieldCheck& check) const {
  if (count < 0 || count > kMaxCount) check.Fail("count", fmt::format("expected a count from 0 to {}", kMaxCount));
  CheckRange(distance, 0.0f, kMaxDistance, "distance", check);
  CheckRange(size, 0.0f, kMaxSize, "size", check);
}

void Scenery::Awake() {
  const auto* builder = gameObject().GetComponent<TrackBuilder>();
  if (builder == nullptr || builder->data() == nullptr) {
    platform::Log::Warning(fmt::format("[Scenery] {} has no track beside it: no scenery", gameObject().name()));
    return;
  }
  SceneryRandom random(static_cast<std::uint64_t>(seed));
  std::array<std::shared_ptr<const platform::MeshData>, kVariants> meshes;
  for (auto& mesh : meshes) mesh = std::make_shared<const platform::MeshData>(BuildSceneryMesh(kind, random));
  const SceneryLayout layout{kind, count, distance, size, surfaceHeight, ceiling};
  const std::vector<SceneryPlace> places = PlaceScenery(builder->data()->points, layout, random);

  const std::string_view name = platform::EnumName(kind);
  platform::GameObject& group = platform::GameObject::Create(std::string(name), &gameObject());
  group_ = &group;
  for (std::size_t i = 0; i < places.size(); ++i) {
    platform::GameObject& object = platform::GameObject::Create(fmt::format("{} {}", name, i), &group);
    object.transform().SetLocalScale(Vector3(places[i].size));
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.material = MaterialOf(kind);
    renderer.SetMesh(meshes[i % kVariants]);

    Piece piece{.object = &object,
                .home = places[i].position,
                .rotation = RestingRotation(kind, random),
                .size = places[i].size};
    switch (kind) {
      case SceneryKind::Islands: break;
      case SceneryKind::Asteroids:
        piece.axis = random.Direction();
        piece.degreesPerSecond = random.Range(6.0f, 20.0f) * (random.Value() < 0.5f ? -1.0f : 1.0f);
        break;
      case SceneryKind::Planets: piece.degreesPerSecond = random.Range(1.5f, 3.0f); break;
      case SceneryKind::CloudBanks:
        // Round a circle rather than to and fro, so a bank never stands still.
        piece.drift = random.Range(0.5f, 1.0f) * kCloudBankDrift * places[i].size;
        piece.period = random.Range(120.0f, 200.0f);
        piece.phase = random.Range(0.0f, kTau);
        break;
    }
    object.transform().SetLocalPosition(piece.home);
    object.transform().SetLocalRotation(piece.rotation);
    pieces_.push_back(piece);
  }
  Move();
}

void Scenery::Update() {
  // The pieces only change how a frame looks: with nothing drawing frames they keep
  // the poses they woke with.
  if (platform::World::Current().framesDrawn()) Move();
}

void Scenery::Move() {
  const auto time = static_cast<float>(platform::Time::GameTime());
  const platform::Camera* camera = platform::Camera::Main();
  for (const Piece& piece : pieces_) {
    platform::GameObject* object = piece.object.Get();
    if (object == nullptr) continue;
    platform::Transform& place = object->transform();
    if (piece.drift != 0.0f) {
      const float around = kTau * time / piece.period + piece.phase;
      place.SetLocalPosition(piece.home + piece.drift * Vector3(std::cos(around), 0.0f, std::sin(around)));
    }
    if (piece.degreesPerSecond != 0.0f) {
      place.SetLocalRotation(piece.rotation * platform::AngleAxis(piece.degreesPerSecond * time, piece.axis));
    }
    if (kind == SceneryKind::Planets && camera != nullptr) {
      const float distance = glm::distance(place.position(), camera->transform().position());
      const float shown = platform::Clamp01((camera->farClip - distance) / (kEmergence * camera->farClip));
      place.SetLocalScale(Vector3(piece.size * shown));
    }
  }
}

}  // namespace velkor
