#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/particle_system.h"
#include "platform/render/render_components.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::ParticleSystem;
using platform::TrailRenderer;
using platform::Vector3;

class ParticleTest : public EngineTest {
 protected:
  // A system that only emits what a test asks for: no emission rate, long lives.
  ParticleSystem& AddSystem(int maxParticles, int burstCount) {
    GameObject& object = GameObject::Create("Effect");
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.maxParticles = maxParticles;
    system.burstCount = burstCount;
    system.emissionRate = 0.0f;
    system.startLifetime = 100.0f;
    system.duration = 1000.0f;
    object.SetActive(true);
    return system;
  }
};

TEST_F(ParticleTest, TheCapLimitsBurstsEmissionAndLiveChanges) {
  ParticleSystem& system = AddSystem(10, 50);
  EXPECT_EQ(system.particleCount(), 10);

  system.emissionRate = 600.0f;
  Frames(30);
  EXPECT_EQ(system.particleCount(), 10);

  system.SetMaxParticles(4);
  EXPECT_EQ(system.particleCount(), 4);
  system.SetMaxParticles(1000);
  Frames(1);  // 600 per second: 10 new in one frame
  EXPECT_EQ(system.particleCount(), 14);
}

// Every particle gets its own spin, in 0 … 1 turns, so puffs drawn side by side do
// not repeat one picture.
TEST_F(ParticleTest, EveryParticleIsGivenItsOwnSpin) {
  ParticleSystem& system = AddSystem(100, 50);
  ASSERT_EQ(system.particleCount(), 50);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (const platform::Particle& particle : system.particles()) {
    EXPECT_GE(particle.spin, 0.0f);
    EXPECT_LT(particle.spin, 1.0f);
    lowest = std::min(lowest, particle.spin);
    highest = std::max(highest, particle.spin);
  }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
}

// In local space the particles go where the object goes: moved 10 along x and turned
// a quarter about y, the burst (leaving along the object's forward axis at 5 u/s) is
// still ahead of it, and gravity pulls it world-down however the object is turned. In
// world space the same burst stays where it was emitted.
TEST_F(ParticleTest, LocalParticlesMoveAndTurnWithTheirObjectAndFallWorldDown) {
  for (const platform::ParticleSpace space : {platform::ParticleSpace::Local, platform::ParticleSpace::World}) {
    SCOPED_TRACE(space == platform::ParticleSpace::Local ? "local" : "world");
    ParticleSystem& system = AddSystem(10, 0);
    system.simulationSpace = space;
    system.coneAngle = 0.0f;
    system.startSpeed = 5.0f;
    system.burstCount = 1;
    system.Play();
    Frames(60);  // 1 s: 5 ahead along z
    platform::Transform& place = system.transform();
    place.SetPosition({10.0f, 0.0f, 0.0f});
    place.SetRotation(platform::Euler({0.0f, 90.0f, 0.0f}));  // forward is now +x
    const Vector3 seen = system.WorldPosition(system.particles()[0]);
    if (space == platform::ParticleSpace::Local) {
      EXPECT_NEAR(glm::distance(seen, Vector3(15.0f, 0.0f, 0.0f)), 0.0f, 0.1f);
    } else {
      EXPECT_NEAR(glm::distance(seen, Vector3(0.0f, 0.0f, 5.0f)), 0.0f, 0.1f);
    }
    system.gravity = 10.0f;
    Frames(6);  // 0.1 s of a 10 u/s² pull from rest: 0.05 down, wherever the object faces
    EXPECT_NEAR(system.WorldPosition(system.particles()[0]).y, -0.055f, 0.01f);
    system.gameObject().SetActive(false);
  }
}

// A sphere-shaped burst leaves in every direction alike at the start speed: of 800,
// each of the eight octants gets about an eighth, and as many go backwards as forwards.
TEST_F(ParticleTest, ASphereBurstLeavesInEveryDirectionAlike) {
  ParticleSystem& system = AddSystem(1000, 0);
  system.shape = platform::ParticleShape::Sphere;
  system.startSpeed = 7.0f;
  system.burstCount = 800;
  system.Play();
  ASSERT_EQ(system.particleCount(), 800);
  int octants[8] = {};
  for (const platform::Particle& particle : system.particles()) {
    const Vector3 v = particle.velocity;
    ASSERT_NEAR(glm::length(v), 7.0f, 1e-3f);
    ++octants[(v.x > 0 ? 1 : 0) + (v.y > 0 ? 2 : 0) + (v.z > 0 ? 4 : 0)];
  }
  for (const int count : octants) {
    EXPECT_GT(count, 60);
    EXPECT_LT(count, 140);
  }
}

TEST_F(ParticleTest, EveryParticleLeavesAtTheStartSpeedOfItsMoment) {
  ParticleSystem& system = AddSystem(100, 5);  // the burst of Play on waking, at 5 u/s
  system.startSpeed = 30.0f;  // a live change reaches only particles emitted later
  system.Play();
  ASSERT_EQ(system.particleCount(), 10);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(glm::length(system.particles()[i].velocity), i < 5 ? 5.0f : 30.0f, 1e-3f);
  }
}

// Moving 6 units a frame at 600 particles a second, each frame's 10 particles lie
// evenly along the frame's path, 0.6 apart, the oldest furthest back and as old as
// its moment; none is left behind at the frame's start.
TEST_F(ParticleTest, AFrameOfEmissionIsSpreadAlongThePathTheObjectMoved) {
  ParticleSystem& system = AddSystem(1000, 0);
  system.emissionRate = 600.0f;
  system.startSpeed = 0.0f;
  platform::Transform& place = system.transform();
  place.SetPosition({0.0f, 0.0f, 0.0f});
  system.Play();
  for (int frame = 1; frame <= 2; ++frame) {
    place.SetPosition({0.0f, 0.0f, 6.0f * static_cast<float>(frame)});
    Frames(1);
  }
  ASSERT_EQ(system.particleCount(), 20);
  for (std::size_t i = 0; i < 20; ++i) {
    const float z = 0.6f * static_cast<float>(i + 1);
    EXPECT_NEAR(system.particles()[i].position.z, z, 1e-4f) << i;
    EXPECT_NEAR(system.particles()[i].age, (12.0f - z) / 6.0f / 60.0f, 1e-5f) << i;
  }
}

// 10 particles a frame over changes of the lifetime (a shorter one lets younger
// particles die before older ones) and of the cap: after every frame the store holds
// exactly the live particles, oldest first, and a lowered cap keeps the youngest.
TEST_F(ParticleTest, TheStoreHoldsOnlyLiveParticlesOldestFirst) {
  ParticleSystem& system = AddSystem(1000, 0);
  system.emissionRate = 600.0f;
  system.startLifetime = 0.25f;
  // 10 a frame living 15 frames, then 3 (once the older ones ran out), then 30.
  const std::map<int, int> kLiveAt{{99, 150}, {130, 30}, {199, 300}};
  for (int frame = 1; frame <= 240; ++frame) {
    if (frame == 100) system.startLifetime = 0.05f;
    if (frame == 150) system.startLifetime = 0.5f;
    if (frame == 200) {
      const auto before = system.particles();
      const std::vector<platform::Particle> youngest(before.end() - 7, before.end());
      system.SetMaxParticles(7);
      ASSERT_EQ(system.particleCount(), 7);
      for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(system.particles()[i].age, youngest[i].age);
      system.SetMaxParticles(1000);
    }
    Frames(1);
    const auto live = system.particles();
    ASSERT_EQ(static_cast<int>(live.size()), system.particleCount());
    for (std::size_t i = 0; i < live.size(); ++i) {
      ASSERT_LT(live[i].age, live[i].lifetime) << "frame " << frame << ", particle " << i;
      if (i > 0) {
        ASSERT_GE(live[i - 1].age, live[i].age) << "frame " << frame << ", particle " << i;
      }
    }
    if (const auto expected = kLiveAt.find(frame); expected != kLiveAt.end()) {
      EXPECT_NEAR(system.particleCount(), expected->second, 10) << "frame " << frame;
    }
  }
}

TEST_F(ParticleTest, StopEndsEmissionAndLiveParticlesRunOut) {
  ParticleSystem& system = AddSystem(100, 0);
  system.emissionRate = 60.0f;
  system.startLifetime = 0.5f;
  Frames(30);
  EXPECT_TRUE(system.isPlaying());
  EXPECT_NEAR(system.particleCount(), 30, 1);

  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  Frames(15);
  EXPECT_GT(system.particleCount(), 0);
  Frames(16);
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleTest, WithoutLoopingPlayingEndsAfterTheDuration) {
  ParticleSystem& system = AddSystem(100, 3);
  system.looping = false;
  system.duration = 0.5f;
  Frames(29);
  EXPECT_TRUE(system.isPlaying());
  Frames(2);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(ParticleTest, ASystemThatDoesNotPlayOnAwakeWaitsForPlay) {
  GameObject& object = GameObject::Create("Win");
  object.SetActive(false);
  ParticleSystem& system = object.AddComponent<ParticleSystem>();
  system.playOnAwake = false;
  object.SetActive(true);
  Frames(10);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(EngineTest, TrailPointsFollowTheObjectWhileEmittingAndExpireAfterItsTime) {
  GameObject& ship = GameObject::Create("Ship");
  TrailRenderer& trail = ship.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 1.0f;
  for (int frame = 0; frame < 10; ++frame) {
    ship.transform().SetPosition({0.0f, 0.0f, static_cast<float>(frame) * 2.0f});
    Frames();
  }
  EXPECT_EQ(trail.points().size(), 10u);
  EXPECT_EQ(trail.points().back().position.z, 18.0f);

  trail.emitting = false;
  for (int frame = 0; frame < 31; ++frame) {
    ship.transform().SetPosition({0.0f, 0.0f, 20.0f + static_cast<float>(frame) * 2.0f});
    Frames();
  }
  EXPECT_TRUE(trail.points().empty());
  EXPECT_FALSE(trail.emitting);
}

}  // namespace
}  // namespace velkor::testing
