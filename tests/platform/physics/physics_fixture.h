/*
 * Gives the physics tests a world with collisions and a way to check which contact hooks ran, and
 * in what order. Recorders on different objects append to one static journal, so its entries keep
 * their order across objects. A test builds its objects, runs frames and then takes the journal.
 * The journal outlives each test, so the fixture empties it before the next one starts.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/time.h"
#include "platform/scene/objects.h"
#include "support/engine_fixture.h"

namespace velkor::testing {

// Writes every contact hook into a shared journal as "label:Hook:other".
class ContactRecorder : public platform::Component {
 public:
  static inline std::vector<std::string> journal;
  std::string label = "recorder";

  void OnTriggerEnter(platform::Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(platform::Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(platform::Collider& other) override { Note("CollisionEnter", other); }

 private:
  // The entry is built as text during the callback, so it stays readable after the other object
  // has been destroyed.
  void Note(const char* hook, platform::Collider& other) {
    journal.push_back(label + ":" + hook + ":" + other.gameObject().name());
  }
};

// Moves its object at a constant velocity every fixed step.
class ConstantMover : public platform::Component {
 public:
  platform::Vector3 velocity{0.0f};
  void FixedUpdate() override {
    transform().SetPosition(transform().position() + velocity * platform::Time::DeltaTime());
  }
};

// A quad from its four corners, wound so its normal faces up.
inline std::shared_ptr<platform::MeshData> Quad(platform::Vector3 a, platform::Vector3 b,
                                                platform::Vector3 c, platform::Vector3 d) {
  auto mesh = std::make_shared<platform::MeshData>();
  mesh->positions = {a, b, c, d};
  // The triangles share the diagonal from a to c. With a = (-1, 0, -1), b = (-1, 0, 1) and c = (1,
  // 0, 1), (b - a) × (c - a) is (0, 4, 0), which points up; corners given the other way round
  // would face down.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// An engine with a collision world over the test content.
class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() {
    platform::AddPhysics(engine_);
    ContactRecorder::journal.clear();
  }

  static platform::GameObject& Object(const std::string& name, platform::Vector3 position,
                                      int layer = 0) {
    platform::GameObject& object = platform::GameObject::Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    return object;
  }

  static platform::BoxCollider& Box(platform::GameObject& object, platform::Vector3 size,
                                    bool trigger) {
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.RefreshShape();
    return box;
  }

  static std::vector<std::string> TakeContacts() {
    // Taking the entries leaves the journal empty, so a second call in a test reports only what
    // came after the first.
    return std::exchange(ContactRecorder::journal, {});
  }
};

}  // namespace velkor::testing
