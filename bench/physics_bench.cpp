// Hot paths of the collision world and the authored road: the ship's ground ray, one
// fixed step's contacts among many volumes, and building a long road from its file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "maps/road/centre_line.h"
#include "maps/road/road_mesh.h"
#include "maps/road/track_data.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"

namespace velkor {
namespace {

using platform::GameObject;
using platform::Vector3;

// The bit of layer 8, which AddRoad gives the road; the two must change together for the ray to
// find it.
constexpr int kRoadMask = 1 << 8;

// A 15 km road of gentle S bends with a climb and a bank, written to a temp file.
std::filesystem::path WriteLongTrack() {
  // Makes 31 points 500 units apart, so z runs from 0 to 15,000. Point 1 lies at x 60, height 110
  // and bank 8, point 2 at x 0, height 120 and bank 0, and point 3 is back at height 100.
  nlohmann::json points = nlohmann::json::array();
  for (int i = 0; i <= 30; ++i) {
    const float z = 500.0f * static_cast<float>(i);
    points.push_back({{"position", {(i % 2) * 60.0f, 100.0f + (i % 3) * 10.0f, z}},
                      {"width", 40},
                      {"bank", (i % 2) * 8.0f}});
  }
  const nlohmann::json track = {{"points", points},
                                {"finish", {{"distance", 14000}}},
                                {"idlePosition", {{"distance", 20}}},
                                {"startingPosition", {{"distance", 40}}}};
  const auto file = std::filesystem::temp_directory_path() / "velkor_bench_15km.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a caller reads it.
  std::ofstream(file) << track.dump();
  return file;
}

class PhysicsEngine {
 public:
  PhysicsEngine() : engine({.contentDir = VELKOR_CONTENT_DIR}) {
    auto system = std::make_unique<platform::PhysicsSystem>();
    // The raw pointer is taken before ownership moves into the engine; contact_step_5k_volumes_us
    // uses it to call the system directly.
    physics = system.get();
    engine.AddSystem(std::move(system));
    platform::RegisterPhysicsComponents(engine.world().registry());
  }
  platform::Engine engine;
  platform::PhysicsSystem* physics;
};

GameObject& AddRoad(const RoadMeshes& road) {
  GameObject& object = GameObject::Create("Road");
  object.SetLayer(8);
  object.AddComponent<platform::MeshCollider>().SetMesh(road.surface);
  return object;
}

void raycast_road_ns(benchmark::State& state) {
  PhysicsEngine bench;
  const TrackData data = LoadTrackData(WriteLongTrack());
  const CentreLine line(data.points);
  AddRoad(BuildRoadMeshes(line, data.gaps));
  float distance = 0.0f;
  for (auto _ : state) {
    // Moves 37 units along the road per ray, so successive rays strike different parts of the
    // mesh. A step that would pass the end goes back to 0, which keeps the distance within the
    // line's length.
    distance = distance + 37.0f > line.length() ? 0.0f : distance + 37.0f;
    const RoadFrame frame = line.At(distance);
    // The ray follows the road's own down direction, which tilts with the bank, not the world's.
    benchmark::DoNotOptimize(platform::Physics::Raycast(frame.At(3.0f, 9.0f), -frame.up, 10.0f, kRoadMask));
  }
}
BENCHMARK(raycast_road_ns)->Unit(benchmark::kNanosecond);

void contact_step_5k_volumes_us(benchmark::State& state) {
  PhysicsEngine bench;
  constexpr int kVolumes = 5000;
  constexpr float kSpacing = 3.0f;
  for (int i = 0; i < kVolumes; ++i) {
    GameObject& volume = GameObject::Create("Volume");
    volume.transform().SetPosition({0.0f, 0.0f, kSpacing * static_cast<float>(i)});
    auto& box = volume.AddComponent<platform::BoxCollider>();
    box.size = {40.0f, 20.0f, 1.0f};
    box.isTrigger = true;
    // Size and trigger flag are plain fields, so the shape is refreshed once both are set.
    box.RefreshShape();
  }
  GameObject& ship = GameObject::Create("Ship");
  ship.SetLayer(9);
  ship.AddComponent<platform::Rigidbody>();
  auto& hull = ship.AddComponent<platform::BoxCollider>();
  hull.size = {4.0f, 2.0f, 6.0f};
  hull.RefreshShape();
  // 500 units per second at 0.02 s a step.
  constexpr float kStep = 10.0f;
  const float end = kSpacing * kVolumes;
  float z = 0.0f;
  for (auto _ : state) {
    z += kStep;
    if (z > end) {
      state.PauseTiming();
      // The ship is inactive during the jump back, so it rejoins at the start instead of sweeping
      // there. This comes after 1,500 steps, once z passes 15,000.
      ship.SetActive(false);
      z = 0.0f;
      ship.transform().SetPosition({0.0f, 0.0f, z});
      ship.SetActive(true);
      // Rejoining rebuilds the broadphase tree, which is not part of a step.
      platform::Physics::Raycast({0.0f, 100.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1.0f);
      state.ResumeTiming();
    }
    ship.transform().SetPosition({0.0f, 0.0f, z});
    // Calls the physics system directly, so no other part of an engine frame is timed.
    bench.physics->AfterFixedStep();
  }
}
BENCHMARK(contact_step_5k_volumes_us)->Unit(benchmark::kMicrosecond);

void road_build_15km_ms(benchmark::State& state) {
  PhysicsEngine bench;
  // Written once before the loop; each iteration times parsing the file, building the meshes and
  // giving the surface to a collider.
  const auto file = WriteLongTrack();
  for (auto _ : state) {
    const TrackData data = LoadTrackData(file);
    GameObject& road = AddRoad(BuildRoadMeshes(CentreLine(data.points), data.gaps));
    state.PauseTiming();
    // The road is removed untimed, so each build starts without the one before it.
    platform::DestroyImmediate(road);
    bench.engine.Step(0.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(road_build_15km_ms)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkor
