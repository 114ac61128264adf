#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "platform/physics/physics_fixture.h"

namespace velkor::testing {
namespace {

using ::testing::ElementsAre;
using platform::Vector3;

// Switches its own object off on the first trigger it enters.
class SwitchOffOnEnter : public platform::Component {
 public:
  int enters = 0;
  void OnTriggerEnter(platform::Collider&) override {
    ++enters;
    gameObject().SetActive(false);
  }
};

// Destroys its own object at once on the first trigger it enters.
class DestroyOnEnter : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider&) override { platform::DestroyImmediate(gameObject()); }
};

class ContactTest : public PhysicsTest {
 protected:
  // A ship-sized mover flying along +z from z = `startZ`.
  platform::GameObject& Mover(float speed, float startZ, bool sphere = false) {
    platform::GameObject& ship = Object("Ship", {0, 0, startZ}, 9);
    ship.AddComponent<platform::Rigidbody>();
    if (sphere) {
      auto& collider = ship.AddComponent<platform::SphereCollider>();
      collider.radius = 0.5f;
      collider.RefreshShape();
    } else {
      Box(ship, {1, 1, 1}, false);
    }
    ship.AddComponent<ConstantMover>().velocity = {0, 0, speed};
    ship.AddComponent<ContactRecorder>().label = "ship";
    return ship;
  }
  // A 1-unit-thick trigger wall across the path at z.
  platform::GameObject& Gate(const std::string& name, float z, bool trigger = true) {
    platform::GameObject& gate = Object(name, {0, 0, z}, 15);
    Box(gate, {40, 20, 1}, trigger);
    gate.AddComponent<ContactRecorder>().label = name;
    return gate;
  }
  // Fixed steps of 0.02 s.
  void Steps(int count) { Frames(count, 0.02f); }
};

TEST_F(ContactTest, ThinVolumeEnteredAndLeftOncePerCrossing) {
  struct Case {
    float speed;
    bool sphere;
  };
  // At 500 units per second a step moves 10 units, and no step ends inside the gate:
  // the mover is at z = 43 and then 53 around the gate at 49.5 … 50.5.
  const Case cases[] = {{100, false}, {500, false}, {100, true}, {500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.speed << (c.sphere ? " sphere" : " box"));
    platform::GameObject& ship = Mover(c.speed, 3.0f, c.sphere);
    platform::GameObject& gate = Gate("Gate", 50.0f);
    Steps(30);
    EXPECT_THAT(TakeContacts(),
                ElementsAre("ship:TriggerEnter:Gate", "Gate:TriggerEnter:Ship",
                            "ship:TriggerExit:Gate", "Gate:TriggerExit:Ship"));
    platform::DestroyImmediate(ship);
    platform::DestroyImmediate(gate);
  }
}

TEST_F(ContactTest, VolumesOnOnePathAreEnteredInTheOrderOfTravel) {
  Mover(500, 3.0f);
  Gate("Far", 51.0f);
  Gate("Near", 49.0f);
  Steps(5);  // the fifth step sweeps 43 → 53
  EXPECT_THAT(TakeContacts(), ElementsAre("ship:TriggerEnter:Near", "Near:TriggerEnter:Ship",
                                          "ship:TriggerEnter:Far", "Far:TriggerEnter:Ship"));
}

TEST_F(ContactTest, RestingInsideAVolumeEntersOnce) {
  Mover(0, 50.0f);
  Gate("Gate", 50.0f);
  Steps(10);
  EXPECT_THAT(TakeContacts(), ElementsAre("ship:TriggerEnter:Gate", "Gate:TriggerEnter:Ship"));
}

TEST_F(ContactTest, SolidsCollideOnceWithoutExit) {
  Mover(100, 3.0f);
  Gate("Wall", 20.0f, false);
  Steps(30);
  EXPECT_THAT(TakeContacts(),
              ElementsAre("ship:CollisionEnter:Wall", "Wall:CollisionEnter:Ship"));
}

TEST_F(ContactTest, StaticCollidersDoNotTouchEachOther) {
  Gate("A", 10.0f);
  Gate("B", 10.0f);
  Steps(5);
  EXPECT_TRUE(TakeContacts().empty());
}

TEST_F(ContactTest, WithoutAnEnabledRigidbodyTheMoverIsStatic) {
  platform::GameObject& ship = Mover(100, 3.0f);
  auto* body = ship.GetComponent<platform::Rigidbody>();
  body->SetEnabled(false);
  Gate("Gate", 20.0f);
  Steps(30);
  EXPECT_TRUE(TakeContacts().empty());
  // Enabled again, it sweeps from where it is then.
  ship.transform().SetPosition({0, 0, 10});
  body->SetEnabled(true);
  Steps(15);
  EXPECT_THAT(TakeContacts(), ElementsAre("ship:TriggerEnter:Gate", "Gate:TriggerEnter:Ship",
                                          "ship:TriggerExit:Gate", "Gate:TriggerExit:Ship"));
}

TEST_F(ContactTest, RigidbodyObjectHearsOfItsChildCollider) {
  platform::GameObject& ship = Object("Ship", {0, 0, 3}, 9);
  ship.AddComponent<platform::Rigidbody>();
  ship.AddComponent<ConstantMover>().velocity = {0, 0, 500};
  ship.AddComponent<ContactRecorder>().label = "ship";
  platform::GameObject& hull = platform::GameObject::Create("Hull", &ship);
  Box(hull, {1, 1, 1}, true);
  hull.AddComponent<ContactRecorder>().label = "hull";
  Gate("Gate", 50.0f);
  Steps(5);
  EXPECT_THAT(TakeContacts(), ElementsAre("hull:TriggerEnter:Gate", "ship:TriggerEnter:Gate",
                                          "Gate:TriggerEnter:Hull"));
}

TEST_F(ContactTest, MoverSwitchedOffInsideACallbackTakesNoFurtherPart) {
  platform::GameObject& ship = Mover(500, 3.0f);
  auto& switchOff = ship.AddComponent<SwitchOffOnEnter>();
  Gate("First", 48.0f);
  Gate("Second", 52.0f);
  Steps(10);
  // The first gate still hears of the contact; the second gate and the exits never
  // come, and the ship's recorder hears nothing after the switch-off.
  EXPECT_THAT(TakeContacts(), ElementsAre("ship:TriggerEnter:First", "First:TriggerEnter:Ship"));
  EXPECT_EQ(switchOff.enters, 1);
  EXPECT_FALSE(ship.activeSelf());
}

TEST_F(ContactTest, VolumeSwitchingItselfOffLeavesTheMoverItsContact) {
  Mover(500, 3.0f);
  platform::GameObject& coin = Gate("Coin", 50.0f);
  coin.AddComponent<SwitchOffOnEnter>();
  Steps(10);
  EXPECT_THAT(TakeContacts(), ElementsAre("ship:TriggerEnter:Coin", "Coin:TriggerEnter:Ship"));
  EXPECT_FALSE(coin.activeSelf());
}

TEST_F(ContactTest, MoverDestroyedInsideACallbackIsSafe) {
  platform::GameObject& ship = Mover(500, 3.0f);
  ship.AddComponent<DestroyOnEnter>();
  Gate("First", 48.0f);
  Gate("Second", 52.0f);
  Steps(10);
  EXPECT_THAT(TakeContacts(), ElementsAre("ship:TriggerEnter:First"));
}

TEST_F(ContactTest, ReactivatedMoverSweepsFromWhereItIsNow) {
  platform::GameObject& ship = Mover(0, 3.0f);
  Gate("Gate", 50.0f);
  ship.SetActive(false);
  ship.transform().SetPosition({0, 0, 100});
  ship.SetActive(true);
  Steps(3);
  EXPECT_TRUE(TakeContacts().empty());
}

}  // namespace
}  // namespace velkor::testing
