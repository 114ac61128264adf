#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/definitions.h"
#include "maps/prefab_cache.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/objects.h"
#include "ship/booster_direction.h"
#include "ship/flight_math.h"
#include "ship/run_events.h"
#include "ship/ship_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Vector3;

constexpr Vector3 kShipPlace{0.0f, 59.0f, 0.0f};
constexpr int kStepsPerSecond = 50;

// A run that only hands the ship the game's template list and hears nothing.
class TemplateListRun final : public platform::Component, public RunEvents {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::TemplateListRun";

  platform::Ref<PrefabCache> prefabCache;

  ShipControls Controls() const override { return {}; }
  float ShipMaxSpeed() const override { return 0.0f; }
  const PrefabCache* Prefabs() const override { return prefabCache.Get(); }
  platform::Image* GetBoostFlashImage() const override { return nullptr; }
  void Score(int /*score*/) override {}
  void SpeedIncreased() override {}
  void SpeedDecreased() override {}
  void PlayBoostCameraEffect(bool /*play*/) override {}
  void UpdateCoins(int /*num*/) override {}
  void OnSetDirectionControl(float /*timeUse*/) override {}
  void CanRoll(bool /*canRoll*/) override {}
  void OnLevelDeath() override {}
  void OnCompleteLevel() override {}
  void PassedCheckpoint() override {}
  void CrossedFinish() override {}
  void ShipStepped() override {}
};

// Counts the booster pads its object has entered.
class PadEntries : public platform::Component {
 public:
  int count = 0;
  void OnTriggerEnter(platform::Collider& other) override {
    if (other.gameObject().GetComponent<BoosterDirection>() != nullptr) ++count;
  }
};

// The game's ship standing idle (as before a run), and the road's contents made to
// appear where it stands, so the next physics step's sweep enters them, as a flying
// ship's would.
class ContactTest : public ShipTest {
 protected:
  ContactTest() : ship_(IdleShip()) {}

  Vehicle& IdleShip(Vector3 place = kShipPlace) {
    Vehicle& vehicle = *Copy("normalShip", place).GetComponent<Vehicle>();
    engine_.Step(0.0f);
    return vehicle;
  }

  // A copy of the template, or a bare trigger volume, joining the collision world at
  // the place given or at the fixture's ship.
  static GameObject& Copy(std::string_view templateName, Vector3 place) {
    const platform::TemplateRef prefab = platform::Resources::Get().LoadTemplate(templateName);
    return platform::Instantiate(*prefab, nullptr, place, platform::QuaternionIdentity);
  }
  GameObject& AtShip(std::string_view templateName) { return Copy(templateName, ship_.transform().position()); }
  GameObject& VolumeAtShip(int layer, std::string_view tag = "Untagged") {
    GameObject& volume = GameObject::Create("Volume");
    volume.SetLayer(layer);
    volume.SetTag(std::string(tag));
    volume.transform().SetPosition(ship_.transform().position());
    auto& box = volume.AddComponent<platform::BoxCollider>();
    box.size = {60.0f, 30.0f, 1.0f};
    box.isTrigger = true;
    box.RefreshShape();
    return volume;
  }

  Vehicle& ship_;
};

// A checkpoint gives a speed step (and 2 points) only when the last one is 5 s or
// more behind; each one, rewarded or not, starts the 5 s again.
TEST_F(ContactTest, CheckpointsCloserThanFiveSecondsApartRewardOnlyTheFirst) {
  struct Case {
    float wait;  // seconds after the checkpoint before
    bool rewarded;
  };
  const Case cases[] = {{0.0f, true}, {3.0f, false}, {3.0f, false}, {5.1f, true}};
  for (const Case& checkpoint : cases) {
    SCOPED_TRACE(checkpoint.wait);
    Steps(static_cast<int>(checkpoint.wait * kStepsPerSecond));
    const float forward = ship_.ForwardForce;
    const float turn = ship_.NormalYawForce;
    GameObject& volume = VolumeAtShip(0, Tags::TrackCheckpoint);
    Steps();
    EXPECT_FLOAT_EQ(ship_.scoreResetTimer, 5.0f);
    EXPECT_FLOAT_EQ(ship_.ForwardForce, forward + (checkpoint.rewarded ? flight::kForwardStep : 0.0f));
    EXPECT_FLOAT_EQ(ship_.NormalYawForce, turn + (checkpoint.rewarded ? flight::kNormalYawStep : 0.0f));
    platform::DestroyImmediate(volume);
  }
}

// The finish: the win particles play at once and the completion follows 3 s later.
TEST_F(ContactTest, TheFinishCelebratesAndCompletesThreeSecondsLater) {
  CameraController& cameras = FilmedBy(ship_);
  VolumeAtShip(static_cast<int>(LayerDefine::Target));
  Steps();
  EXPECT_TRUE(ship_.playerWin);
  EXPECT_TRUE(ship_.checkWinOrDead());
  EXPECT_TRUE(cameras.parWin->isPlaying());
  Steps(3 * kStepsPerSecond - 1);
  EXPECT_TRUE(ship_.IsInvoking("Complete"));
  Steps();
  EXPECT_FALSE(ship_.IsInvoking("Complete"));
  EXPECT_FALSE(ship_.playerDead);
}

// A cube switches the ship off and the cube too; the death counts unless dying is
// disabled, and either way the steering is let go and the cameras stop following.
TEST_F(ContactTest, ACubeEndsTheShipAndSwitchesItselfOff) {
  for (const bool disableDying : {false, true}) {
    SCOPED_TRACE(disableDying);
    Vehicle& ship = disableDying ? IdleShip() : ship_;
    ship.disableDying = disableDying;
    ship.horizontalInput = 0.7f;
    CameraController& cameras = FilmedBy(ship);
    GameObject& cube = Copy("Cube", ship.transform().position());
    Steps();
    EXPECT_FALSE(ship.gameObject().activeSelf());
    EXPECT_FALSE(cube.activeSelf());
    EXPECT_EQ(ship.playerDead, !disableDying);
    EXPECT_EQ(ship.checkWinOrDead(), !disableDying);
    EXPECT_FLOAT_EQ(ship.horizontalInput, 0.0f);
    for (const auto& camera : cameras.cameras) EXPECT_FALSE(camera->follow);
  }
}

// The explosion comes from the pool at a ship's first obstacle death, at the ship, and
// is moved and played again at a later one; every ship makes its own.
TEST_F(ContactTest, EachShipMakesOneExplosionAndPlaysItAgainWhereItDies) {
  TemplateListRun& run = GameObject::Create("Run").AddComponent<TemplateListRun>();
  run.prefabCache = Copy("PrefabCache", {}).GetComponent<PrefabCache>();
  const auto explosions = [] {
    int count = 0;
    platform::FindComponent([&count](platform::Component& component) {
      count += component.gameObject().name() == "DeathExplosion" ? 1 : 0;
      return false;
    });
    return count;
  };
  const auto die = [&](Vehicle& ship) {
    ship.disableDying = true;  // the run hears of no death
    ship.SetController(&run);
    Copy("Cube", ship.transform().position());
    Steps();
    ASSERT_TRUE(ship.parDie);
    EXPECT_EQ(ship.parDie->transform().position(), ship.transform().position());
    EXPECT_TRUE(ship.parDie->isPlaying());
  };

  die(ship_);
  const platform::ParticleSystem* first = ship_.parDie.Get();
  EXPECT_EQ(explosions(), 1);
  Steps(2 * kStepsPerSecond);
  EXPECT_FALSE(first->isPlaying());

  ship_.gameObject().SetActive(true);
  ship_.transform().SetPosition(kShipPlace + Vector3{50.0f, 0.0f, 0.0f});
  die(ship_);
  EXPECT_EQ(ship_.parDie.Get(), first);
  EXPECT_EQ(explosions(), 1);

  Vehicle& next = IdleShip(kShipPlace + Vector3{100.0f, 0.0f, 0.0f});
  die(next);
  EXPECT_NE(next.parDie.Get(), first);
  EXPECT_EQ(explosions(), 2);
}

// Coins, speed-ups and direction changers switch themselves off as the ship takes
// them; a speed-up's speed step lasts 5 s.
TEST_F(ContactTest, ItemsAndDirectionChangersAreTakenAndOnlySpeedUpsChangeTheSpeed) {
  struct Case {
    const char* prefab;
    float speedStep;
  };
  for (const Case& taken : {Case{"Coin", 0.0f}, Case{"DirectionChanger", 0.0f}, Case{"SpeedUp", flight::kForwardStep}}) {
    SCOPED_TRACE(taken.prefab);
    const float forward = ship_.ForwardForce;
    GameObject& item = AtShip(taken.prefab);
    Steps();
    EXPECT_FALSE(item.activeSelf());
    EXPECT_TRUE(ship_.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ship_.ForwardForce, forward + taken.speedStep);
    Steps(5 * kStepsPerSecond);
    EXPECT_FLOAT_EQ(ship_.ForwardForce, forward);
  }
}

// A booster pad boosts a ship tagged "Player" only; anything else passes unnoticed.
// Every one enters the pad, so a row that boosts nothing has still been through it.
TEST_F(ContactTest, BoosterPadsBoostOnlyThePlayersShip) {
  struct Case {
    const char* what;
    bool player;
    bool ship;
    bool boosted;
  };
  const Case cases[] = {{"the player's ship", true, true, true},
                        {"an untagged ship", false, true, false},
                        {"a body tagged Player", true, false, false}};
  // Each away from the fixture's ship and from the others.
  Vector3 place = kShipPlace;
  for (const Case& entering : cases) {
    SCOPED_TRACE(entering.what);
    place.x += 100.0f;
    Vehicle* vehicle = entering.ship ? &IdleShip(place) : nullptr;
    GameObject& object = vehicle != nullptr ? vehicle->gameObject() : GameObject::Create("Body");
    if (vehicle == nullptr) {
      object.transform().SetPosition(place);
      object.AddComponent<platform::Rigidbody>();
      object.AddComponent<platform::SphereCollider>().isTrigger = true;
    }
    object.SetTag(entering.player ? "Player" : "Untagged");
    const PadEntries& entries = object.AddComponent<PadEntries>();
    GameObject& pad = Copy("BoosterPad", place);
    ASSERT_NE(pad.GetComponent<BoosterDirection>(), nullptr);
    auto& volume = pad.AddComponent<platform::BoxCollider>();
    volume.size = {10.0f, 12.0f, 12.0f};
    volume.isTrigger = true;
    volume.RefreshShape();
    Steps();
    EXPECT_EQ(entries.count, 1);
    EXPECT_EQ(vehicle != nullptr && vehicle->boostInput, entering.boosted);
    platform::DestroyImmediate(object);
    platform::DestroyImmediate(pad);
  }
  EXPECT_FALSE(ship_.boostInput);
}

}  // namespace
}  // namespace velkor::testing
