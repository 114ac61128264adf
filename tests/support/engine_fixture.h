/*
 * Gives tests a running engine and two components to watch it with. The fixture registers both
 * component types with the engine's world and steps frames on request; the hooks that run
 * meanwhile append to one static journal, which a test takes and compares in call order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layer_mask.h"

namespace velkor::testing {

// Writes every lifecycle call into a shared journal as "label:Hook".
class Probe : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::Probe";
  // Shared by all probes, so entries of several objects interleave in the order their hooks ran.
  static inline std::vector<std::string> journal;

  std::string label = "probe";
  int count = 0;
  float speed = 1.0f;
  platform::Vector3 offset{0.0f};
  platform::LayerMask mask;
  platform::Ref<platform::GameObject> target;
  platform::Ref<Probe> partner;
  std::vector<platform::Ref<platform::GameObject>> targets;

  // Passes each field by reference under a fixed name, so a visitor can read or replace it; the
  // set covers plain values, single references and a list of references.
  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("count", count);
    v("speed", speed);
    v("offset", offset);
    v("mask", mask);
    v("target", target);
    v("partner", partner);
    v("targets", targets);
  }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal.push_back(label + ":" + hook); }
};

// A component that overrides no hook at all.
class Idle : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::Idle";
};

// An engine over the test content in tests/data/content, stepped at 60 frames a
// second.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The journal outlives an engine, so it is emptied here; otherwise a test would see entries left
  // by an earlier one in the same process.
  EngineTest() : engine_({.contentDir = VELKOR_TEST_DATA_DIR "/content"}) {
    registry().Register<Probe>();
    registry().Register<Idle>();
    Probe::journal.clear();
  }

  platform::ComponentRegistry& registry() { return engine_.world().registry(); }
  platform::World& world() { return engine_.world(); }
  void Frames(int count = 1, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine_.Step(seconds);
  }
  // Leaves the journal empty, so the next call returns just what was noted in between.
  static std::vector<std::string> TakeJournal() { return std::exchange(Probe::journal, {}); }

  platform::Engine engine_;
};

}  // namespace velkor::testing
