#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "maps/road/centre_line.h"
#include "maps/road/road_mesh.h"
#include "maps/road/track_data.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "ship/camera_controller.h"
#include "ship/vehicle.h"

namespace velkor::testing {

// The game's ship template flown over roads built from control points, in a real
// collision world, one 0.02 s physics step per frame.
class ShipTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  ShipTest() : engine_({.contentDir = VELKOR_CONTENT_DIR}) {
    platform::AddPhysics(engine_);
    RegisterGameComponents(engine_.world().registry());
  }

  // A road through the control points (y is its height) on the "Road" layer.
  void AddRoad(const std::vector<TrackPoint>& points, const std::vector<TrackGap>& gaps = {}) {
    const RoadMeshes road = BuildRoadMeshes(CentreLine(points), gaps);
    platform::GameObject& object = platform::GameObject::Create("Road");
    object.SetLayer(platform::LayerMask::NameToLayer("Road"));
    object.AddComponent<platform::MeshCollider>().SetMesh(road.surface);
  }
  // A flat road along +z at `height`, 40 wide, from z = −100 to z = 3000.
  void AddFlatRoad(float height) {
    AddRoad({{.position = {0.0f, height, -100.0f}}, {.position = {0.0f, height, 3000.0f}}});
  }

  // A ship from the template, started (its first activation holds it back) and then
  // released as a run does, facing +z.
  Vehicle& Ship(platform::Vector3 position) {
    const platform::TemplateRef ship = platform::Resources::Get().LoadTemplate("normalShip");
    Vehicle& vehicle = *platform::Instantiate(*ship, nullptr, position, platform::QuaternionIdentity)
                           .GetComponent<Vehicle>();
    engine_.Step(0.0f);
    vehicle.movementDisabled = false;
    return vehicle;
  }
  // A ship already at forward speed `speed`, its direction of travel settled.
  Vehicle& FlyingShip(platform::Vector3 position, float speed) {
    Vehicle& ship = Ship(position);
    ship.ForwardForce = speed;
    ship.currentForwardForce = speed;
    ship.directionRotation = ship.transform().rotation();
    return ship;
  }

  // The authored camera rig, filming the ship, whose start camera has handed over.
  CameraController& FilmedBy(Vehicle& ship) {
    const platform::TemplateRef rig = platform::Resources::Get().LoadTemplate("CameraRig");
    CameraController& cameras = *platform::Instantiate(*rig).GetComponent<CameraController>();
    cameras.SetCameraTargets(&ship.transform(), &ship.transform());
    ship.cameraController = &cameras;
    ship.onStartingCamera = false;
    return cameras;
  }

  void Steps(int count = 1) {
    for (int i = 0; i < count; ++i) engine_.Step(kStep);
  }

  float Height(const Vehicle& ship) const { return ship.transform().position().y; }
  // Runs `count` steps and returns the cameras the ship asked its rig for in them, in
  // order. The rig keeps its last request and their count, and the ship asks once a
  // step at most, so the two tell every request.
  std::vector<int> StepsAsking(const CameraController& rig, int count = 1) {
    std::vector<int> asked;
    for (int i = 0; i < count; ++i) {
      const std::int64_t before = rig.lastRequest().count;
      Steps();
      const CameraController::Request& after = rig.lastRequest();
      EXPECT_LE(after.count - before, 1) << "the ship asked more than once in a step";
      if (after.count > before) asked.push_back(after.camera);
    }
    return asked;
  }

  platform::Engine engine_;
  platform::LogCapture log_;
};

}  // namespace velkor::testing
