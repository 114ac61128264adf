// The ship's physics step: the game's ship template flying a 15 km road (climbs,
// dips and banks) with its three ray casts, the slide, boosts and barrel rolls; and
// the effect and sound calls of one step on their own.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "app/game_components.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "maps/road/centre_line.h"
#include "maps/road/road_mesh.h"
#include "maps/road/track_data.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "ship/ship_sound.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

using platform::Vector3;

constexpr float kStep = 0.02f;
constexpr float kRoadLength = 15000.0f;
constexpr float kSpeed = 200.0f;
// Farthest one step goes: the speed and a full boost.
constexpr float kReachPerStep = (kSpeed + 50.0f) * kStep;

class FlyingShip {
 public:
  FlyingShip() : engine_({.contentDir = VELKOR_CONTENT_DIR}) {
    platform::AddPhysics(engine_);
    RegisterGameComponents(engine_.world().registry());
    std::vector<TrackPoint> points;
    for (int i = 0; i <= 30; ++i) {
      points.push_back({.position = {0.0f, 100.0f + static_cast<float>(i % 3) * 10.0f, 500.0f * static_cast<float>(i)},
                        .bank = static_cast<float>(i % 2) * 8.0f});
    }
    const RoadMeshes road = BuildRoadMeshes(CentreLine(points), {});
    platform::GameObject& surface = platform::GameObject::Create("Road");
    surface.SetLayer(platform::LayerMask::NameToLayer("Road"));
    surface.AddComponent<platform::MeshCollider>().SetMesh(road.surface);

    const platform::TemplateRef ship = platform::Resources::Get().LoadTemplate("normalShip");
    ship_ = platform::Instantiate(*ship, nullptr, Start(), platform::QuaternionIdentity).GetComponent<Vehicle>();
    engine_.Step(0.0f);
    ship_->movementDisabled = false;
    ship_->ForwardForce = ship_->currentForwardForce = kSpeed;
    // Settles the direction of travel, starts the slide score and fills every list.
    for (int i = 0; i < 200; ++i) Step();
  }

  // One frame of one physics step. The ship steers back towards the centre line,
  // drifts between boosts and rolls whenever the last roll has ended.
  void Step() {
    ++steps_;
    const float across = ship_->transform().position().x;
    const float heading = ship_->TEST_Direction->transform().forward().x;
    ship_->horizontalInput = platform::Clamp(-0.05f * across - 3.0f * heading, -1.0f, 1.0f);
    ship_->driftInput = (steps_ / 150) % 2 == 0;
    if (steps_ % 150 == 0) ship_->OnBoost();
    if (!ship_->rolling) ship_->StartRoll();
    engine_.Step(kStep);
  }

  // Back to the start before the road runs out within `steps` more (outside the
  // measured steps).
  bool NearTheEnd(int steps) const {
    return ship_->transform().position().z > kRoadLength - 500.0f - kReachPerStep * static_cast<float>(steps);
  }
  bool OnTheRoad() const { return ship_->isOnGround && !ship_->playerDead; }
  void Restart() {
    ship_->gameObject().SetActive(false);
    ship_->transform().SetPosition(Start());
    ship_->gameObject().SetActive(true);
    Step();
  }

 private:
  static Vector3 Start() { return {0.0f, 109.0f, 20.0f}; }

  platform::Engine engine_;
  Vehicle* ship_ = nullptr;
  long steps_ = 0;
};

void ship_physics_step_ns(benchmark::State& state) {
  FlyingShip flight;
  for (auto _ : state) {
    if (flight.NearTheEnd(1)) {
      state.PauseTiming();
      flight.Restart();
      state.ResumeTiming();
    }
    flight.Step();
  }
  if (!flight.OnTheRoad()) state.SkipWithError("the ship left the road");
}
BENCHMARK(ship_physics_step_ns)->Unit(benchmark::kNanosecond);

// 1,000 steps an iteration; the counter is the heap allocations they made.
void ship_step_ms(benchmark::State& state) {
  FlyingShip flight;
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (flight.NearTheEnd(1000)) flight.Restart();
    state.ResumeTiming();
    const long before = bench::AllocationCount();
    for (int i = 0; i < 1000; ++i) flight.Step();
    allocations = bench::AllocationCount() - before;
  }
  if (!flight.OnTheRoad()) state.SkipWithError("the ship left the road");
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(ship_step_ms)->Unit(benchmark::kMillisecond);

// The effect and sound calls of one physics step on the template's ship, its sources
// playing through OpenAL Soft (the loopback device, so no sound card is needed): both
// particle caps, the afterburner's start speed, smoke, trails, the hum and the drift
// hiss. Boost, drift and speed change as they do in flight, so caps, speeds, volumes
// and smoke move and switch.
void ship_effects_step_ns(benchmark::State& state) {
  platform::Engine engine({.contentDir = VELKOR_CONTENT_DIR});
  platform::AddPhysics(engine);
  RegisterGameComponents(engine.world().registry());
  engine.AddSystem(std::make_unique<platform::AudioSystem>(
      platform::ClipLibrary::Load(VELKOR_CONTENT_DIR "/audio"), platform::AudioSystem::Output::Loopback));
  const platform::TemplateRef prefab = platform::Resources::Get().LoadTemplate("normalShip");
  Vehicle& ship = *platform::Instantiate(*prefab).GetComponent<Vehicle>();
  ShipSound& sound = *ship.GetComponent<ShipSound>();
  engine.Step(kStep);
  long step = 0;
  for (auto _ : state) {
    ++step;
    const bool boosting = (step / 150) % 2 == 0;
    const bool drifting = (step / 40) % 3 == 0;
    ship.currentForwardForce = static_cast<float>(100 + step % 400);
    ship.PlayParticles(ship.boostPS.Get(), boosting, 100, 100.0f);
    ship.PlayParticles(ship.afterBurnerPS.Get(), true, 80, 35.0f);
    ship.ChangeParticleStartSpeed(ship.afterBurnerPS.Get(), drifting ? 10.0f : 20.0f, 35.0f);
    ship.PlaySmoke(drifting);
    ship.PlayTrails(step % 200 < 20);
    sound.PlayDriftSFX(drifting);
    sound.EngineHumSFX();
  }
}
BENCHMARK(ship_effects_step_ns)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace velkor
