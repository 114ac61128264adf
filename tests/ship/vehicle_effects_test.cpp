// The ship's particles, trails, hull loading, speed percentage and camera hook.
#include <gtest/gtest.h>

#include "support/controller_fixture.h"
#include "maps/object_pool_extensions.h"
#include "maps/prefab_cache.h"
#include "persistence/save_data.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "ship/ship_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::ParticleSystem;

// One call of PlayParticles on a system at cap `cap`, after a 0.02 s step.
struct ParticleCase {
  const char* what;
  int cap;
  bool playing;
  bool play;
  int maxParticles;
  float changeSpeed;
  int capAfter;
  bool playingAfter;
};

constexpr ParticleCase kParticleCases[] = {
    {"cap 0, play clear: stopped", 0, true, false, 100, 100.0f, 0, false},
    {"cap 1, play clear, 0.7 a step: 0, still playing", 1, true, false, 80, 35.0f, 0, true},
    {"boost fading out: 2 a step", 50, true, false, 100, 100.0f, 48, true},
    {"boost fading in: 2 a step, played", 0, false, true, 100, 100.0f, 2, true},
    {"afterburner fading in: 0.7 rounds to 1", 0, false, true, 80, 35.0f, 1, true},
    {"at its cap: played, the cap left alone", 80, false, true, 80, 35.0f, 80, true},
    {"never past the cap asked for", 99, true, true, 100, 100.0f, 100, true},
    {"1.5 rounds to the even 2", 1, true, true, 10, 25.0f, 2, true},
    {"2.5 rounds to the even 2", 2, true, true, 10, 25.0f, 2, true},
};

// A ship held back at the start (so its own step leaves the test's systems alone)
// and a particle system of the test's own.
class EffectsTest : public ShipTest {
 protected:
  EffectsTest() : ship_(HeldShip()) {
    system_ = &GameObject::Create("Particles").AddComponent<ParticleSystem>();
    system_->playOnAwake = false;
  }

  Vehicle& HeldShip() {
    Vehicle& ship = Ship({0.0f, 9.0f, 0.0f});
    ship.movementDisabled = true;
    Steps();
    return ship;
  }

  Vehicle& ship_;
  ParticleSystem* system_ = nullptr;
};

TEST_F(EffectsTest, PlayParticlesMovesTheCapByTheRateTimesTheStepRoundedHalfToEven) {
  for (const ParticleCase& c : kParticleCases) {
    SCOPED_TRACE(c.what);
    system_->SetMaxParticles(c.cap);
    if (c.playing) {
      system_->Play();
    } else {
      system_->Stop();
    }
    ship_.PlayParticles(system_, c.play, c.maxParticles, c.changeSpeed);
    EXPECT_EQ(system_->maxParticles, c.capAfter);
    EXPECT_EQ(system_->isPlaying(), c.playingAfter);
  }
}

TEST_F(EffectsTest, AFadedOutSystemStopsOnTheCallAfterItsCapReachesZero) {
  system_->SetMaxParticles(1);
  system_->Play();
  ship_.PlayParticles(system_, false, 80, 35.0f);
  EXPECT_EQ(system_->maxParticles, 0);
  EXPECT_TRUE(system_->isPlaying());
  ship_.PlayParticles(system_, false, 80, 35.0f);
  EXPECT_FALSE(system_->isPlaying());
}

// A playing system is not restarted: its loop goes on and no second burst comes.
TEST_F(EffectsTest, PlayingAPlayingSystemLetsItGoOn) {
  system_->burstCount = 5;
  system_->emissionRate = 0.0f;
  system_->Play();
  ship_.PlayParticles(system_, true, 1000, 100.0f);
  EXPECT_EQ(system_->particleCount(), 5);
}

TEST_F(EffectsTest, TheStartSpeedMovesAtTheRatePerSecond) {
  struct Case {
    float from, to, after;
  };
  for (const Case c : {Case{8.0f, 20.0f, 8.7f}, Case{20.0f, 10.0f, 19.3f}, Case{19.9f, 20.0f, 20.0f},
                       Case{20.0f, 20.0f, 20.0f}}) {
    system_->startSpeed = c.from;
    ship_.ChangeParticleStartSpeed(system_, c.to, 35.0f);
    EXPECT_FLOAT_EQ(system_->startSpeed, c.after) << c.from << " towards " << c.to;
  }
}

TEST_F(EffectsTest, SmokeAndTrailsFollowTheirCalls) {
  ASSERT_EQ(ship_.smokeParticles.size(), 2u);
  ASSERT_EQ(ship_.trails.size(), 2u);
  const auto smoking = [&] {
    int count = 0;
    for (const auto& smoke : ship_.smokeParticles) count += smoke->GetComponent<ParticleSystem>()->isPlaying();
    return count;
  };
  const auto emitting = [&] {
    int count = 0;
    for (const auto& trail : ship_.trails) count += trail->emitting;
    return count;
  };
  EXPECT_EQ(smoking(), 0);
  EXPECT_EQ(emitting(), 0);
  ship_.PlaySmoke(true);
  ship_.PlayTrails(true);
  EXPECT_EQ(smoking(), 2);
  EXPECT_EQ(emitting(), 2);
  ship_.PlaySmoke(false);
  ship_.PlayTrails(false);
  EXPECT_EQ(smoking(), 0);
  EXPECT_EQ(emitting(), 0);
}

// In flight: the afterburner fades in by 1 a step from its authored cap of 0 towards
// 80 with its start speed rising at 0.7 a step towards 20; a boost's particles fade
// in by 2 a step and out by 2 a step once it has ended.
TEST_F(ShipTest, InFlightTheAfterburnerAndTheBoostFadeInAndOut) {
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
  ParticleSystem& afterburner = *ship.afterBurnerPS;
  ParticleSystem& boost = *ship.boostPS;
  ASSERT_EQ(afterburner.maxParticles, 0);
  ASSERT_EQ(boost.maxParticles, 0);
  const float speed = afterburner.startSpeed;
  Steps(10);
  EXPECT_EQ(afterburner.maxParticles, 10);
  EXPECT_TRUE(afterburner.isPlaying());
  EXPECT_FLOAT_EQ(afterburner.startSpeed, std::min(speed + 7.0f, 20.0f));
  EXPECT_FALSE(boost.isPlaying());

  ship.OnBoost();
  Steps();  // the boost starts in this frame's input, its particles in the next step
  Steps(10);
  EXPECT_TRUE(boost.isPlaying());
  EXPECT_EQ(boost.maxParticles, 20);
  ship.ReturnBoost();
  Steps(10);
  EXPECT_EQ(boost.maxParticles, 0);
  EXPECT_TRUE(boost.isPlaying());
  Steps();
  EXPECT_FALSE(boost.isPlaying());
  Steps(90);
  EXPECT_EQ(afterburner.maxParticles, 80);
  EXPECT_FLOAT_EQ(afterburner.startSpeed, 20.0f);
}

TEST_F(EffectsTest, TheSpeedPercentageIsCappedAtAHundred) {
  struct Case {
    float forward, boost, brake, maxSpeed, percentage;
  };
  for (const Case c : {Case{250.0f, 0.0f, 0.0f, 500.0f, 50.0f}, Case{450.0f, 40.0f, -15.0f, 500.0f, 95.0f},
                       Case{600.0f, 0.0f, 0.0f, 500.0f, 100.0f}, Case{0.0f, 0.0f, -20.0f, 500.0f, 0.0f},
                       Case{100.0f, 0.0f, 0.0f, 0.0f, 0.0f}}) {
    ship_.currentForwardForce = c.forward;
    ship_.CurrentBoost = c.boost;
    ship_.slideBrake = c.brake;
    ship_.maxSpeed = c.maxSpeed;
    EXPECT_FLOAT_EQ(ship_.GetSpeedPercentage(), c.percentage) << c.forward << " of " << c.maxSpeed;
  }
}

// The game started on its Main scene, with a hull selected before a run of level 0.
class HullTest : public ControllerTest {
 protected:
  Vehicle& RunWithHull(int id) {
    Start();
    SaveData::ShipSellected(id);
    PickLevel(0);
    Click("Play");
    StepFrames(1);
    return ship();
  }
  GameObject& Holder() { return *ship().TranModel; }
  const platform::TemplateRef& Skin(ShipId id) const {
    return prefabs().GetSkin(static_cast<int>(id));
  }
};

// Each run flies the selected hull, the first pool's copy, as the one child of
// TranModel at its origin and scale 1, and the barrel roll turns it.
TEST_F(HullTest, TheRunFliesTheSelectedHullFromThePool) {
  for (const ShipId id : {ShipId::skin2, ShipId::skin1, ShipId::normalShip}) {
    SCOPED_TRACE(static_cast<int>(id));
    Vehicle& flyer = RunWithHull(static_cast<int>(id));
    ASSERT_EQ(Holder().childCount(), 1);
    GameObject& hull = Holder().GetChild(0);
    EXPECT_EQ(flyer.rollObject.Get(), &hull);
    EXPECT_EQ(ObjectPoolExtensions::GetSpawned(Skin(id)), ObjectPoolExtensions::ObjectList{&hull});
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(Skin(id)), 0);
    EXPECT_EQ(hull.transform().localPosition(), platform::Vectors::Zero);
    EXPECT_EQ(hull.transform().localScale(), platform::Vectors::One);
    EXPECT_TRUE(hull.activeInHierarchy());
  }
}

// A second load takes the hull back to its pool before it spawns, so it gets the same
// copy, within one frame too.
TEST_F(HullTest, LoadingTwiceLeavesOneHullAndReusesThePooledOne) {
  Vehicle& flyer = RunWithHull(static_cast<int>(ShipId::skin1));
  const GameObject* first = &Holder().GetChild(0);
  flyer.LoadSkin();
  flyer.LoadSkin();
  ASSERT_EQ(Holder().childCount(), 1);
  EXPECT_EQ(&Holder().GetChild(0), first);
  EXPECT_EQ(flyer.rollObject.Get(), first);
  EXPECT_EQ(ObjectPoolExtensions::CountSpawned(Skin(ShipId::skin1)), 1);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(Skin(ShipId::skin1)), 0);

  SaveData::ShipSellected(static_cast<int>(ShipId::skin2));
  flyer.LoadSkin();
  StepFrames(1);
  ASSERT_EQ(Holder().childCount(), 1);
  EXPECT_EQ(flyer.rollObject.Get(), &Holder().GetChild(0));
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(Skin(ShipId::skin1)), 1);
}

// A stored selection outside the hull list is reported by the list and leaves the
// ship the hull of its template.
TEST_F(HullTest, AnUnknownSelectionKeepsTheTemplatesHull) {
  Vehicle& flyer = RunWithHull(7);
  EXPECT_TRUE(LogContains("[PrefabCache] no hull template at index 7"));
  ASSERT_EQ(Holder().childCount(), 1);
  EXPECT_EQ(Holder().GetChild(0).name(), "Hull");
  EXPECT_EQ(flyer.rollObject.Get(), &Holder().GetChild(0));
}

// The ship's camera hook: which requests reach the rig.
TEST_F(ShipTest, TheShipAsksForNoCameraOneNorAnyWhileHeldOrInTheStartCamerasTime) {
  struct Case {
    bool movementDisabled, onStartingCamera;
    int id;
    bool reaches;
  };
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
  const CameraController& cameras = FilmedBy(ship);
  for (const Case c : {Case{false, false, 0, true}, Case{false, false, 2, true}, Case{false, false, 1, false},
                       Case{true, false, 0, false}, Case{false, true, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.id << (c.movementDisabled ? " held" : "")
                                      << (c.onStartingCamera ? " starting" : ""));
    ship.movementDisabled = c.movementDisabled;
    ship.onStartingCamera = c.onStartingCamera;
    const CameraController::Request before = cameras.lastRequest();
    ship.ChangeCamera(c.id);
    EXPECT_EQ(cameras.lastRequest().count, before.count + (c.reaches ? 1 : 0));
    EXPECT_EQ(cameras.lastRequest().camera, c.reaches ? c.id : before.camera);
  }
}

// After RestartState the hover asks for the chase camera every step, yet for 2 s
// nothing reaches the rig; then the requests come through.
TEST_F(ShipTest, TheStartCamerasKeepChargeForTwoSecondsAfterTheRestart) {
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
  const CameraController& cameras = FilmedBy(ship);
  ship.onStartingCamera = true;
  ship.RestartState();
  EXPECT_TRUE(StepsAsking(cameras, 99).empty());
  const std::vector<int> asked = StepsAsking(cameras, 3);
  EXPECT_FALSE(ship.onStartingCamera);
  EXPECT_FALSE(asked.empty());
  for (const int camera : asked) EXPECT_EQ(camera, 0);
}

}  // namespace
}  // namespace velkor::testing
