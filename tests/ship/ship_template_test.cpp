#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_components.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/data_error.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "platform/storage/temp_folder.h"
#include "ship/vehicle.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

// The game's content copied to a temp folder, where the ship template can be changed.
class ShipTemplateTest : public ::testing::Test {
 protected:
  ShipTemplateTest() {
    fs::copy(VELKOR_CONTENT_DIR "/project.json", folder_.Path() / "project.json");
    fs::copy(VELKOR_CONTENT_DIR "/templates", folder_.Path() / "templates", fs::copy_options::recursive);
    std::ifstream(folder_.Path() / "templates/normalShip.json") >> ship_;
  }

  platform::Engine& Start() {
    engine_.reset();  // one world at a time
    engine_ = std::make_unique<platform::Engine>(platform::WorldSettings{.contentDir = folder_.Path()});
    platform::AddPhysics(*engine_);
    RegisterGameComponents(engine_->world().registry());
    return *engine_;
  }
  // Writes the changed template and loads it; the error's text, or "" when it loads.
  std::string Load() {
    std::ofstream(folder_.Path() / "templates/normalShip.json") << ship_.dump(2);
    Start();
    try {
      platform::Resources::Get().LoadTemplate("normalShip");
    } catch (const platform::DataError& error) {
      return error.what();
    }
    return "";
  }
  std::string File() const { return (folder_.Path() / "templates/normalShip.json").string(); }
  nlohmann::json& VehicleEntry() { return ship_["components"][0]; }

  platform::TempFolder folder_;
  nlohmann::json ship_;
  std::unique_ptr<platform::Engine> engine_;
};

TEST_F(ShipTemplateTest, TheShipHasEveryPartOnTheShipLayerAndCastsAtTheRoad) {
  Start();
  const platform::TemplateRef ship = platform::Resources::Get().LoadTemplate("normalShip");
  ASSERT_NE(ship, nullptr);
  const platform::GameObject& root = ship->root();
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(root.layer(), platform::LayerMask::NameToLayer("SpaceShip"));
  EXPECT_TRUE(root.GetComponent<platform::BoxCollider>()->isTrigger);
  EXPECT_NE(root.GetComponent<platform::Rigidbody>(), nullptr);
  const Vehicle& vehicle = *root.GetComponent<Vehicle>();
  EXPECT_EQ(vehicle.whatIsGround.value, 1 << platform::LayerMask::NameToLayer("Road"));
  for (const auto* part : {&vehicle.hoverRayPoint, &vehicle.shipFrontPoint, &vehicle.shipBackPoint,
                           &vehicle.hoverRotObject, &vehicle.body, &vehicle.TranModel,
                           &vehicle.slideVisualBrakes, &vehicle.TEST_Direction, &vehicle.rollObject}) {
    EXPECT_TRUE(*part);
  }
  EXPECT_TRUE(vehicle.afterBurnerPS && vehicle.boostPS);
  EXPECT_EQ(vehicle.trails.size(), 2u);
  EXPECT_EQ(vehicle.smokeParticles.size(), 2u);
  for (const auto& smoke : vehicle.smokeParticles) EXPECT_NE(smoke->GetComponent<platform::ParticleSystem>(), nullptr);
  EXPECT_EQ(vehicle.rollObject->transform().parent(), &vehicle.TranModel->transform());
  // The marker is a child of the ship, so at or beyond the largest slide angle it
  // turns with the ship.
  EXPECT_EQ(vehicle.TEST_Direction->parent(), &root);
}

// A template that lacks a part the flight model needs, or whose ground layers are
// empty, does not load: one error naming the file and the field.
TEST_F(ShipTemplateTest, APartMissingOrNoGroundLayerRefusesTheTemplate) {
  const struct {
    const char* field;
    nlohmann::json value;
    const char* message;
  } cases[] = {
      {"body", nullptr, "/components/0/body: expected a reference, Vehicle requires it"},
      {"TEST_Direction", nullptr, "/components/0/TEST_Direction: expected a reference, Vehicle requires it"},
      {"hoverRayPoint", nullptr, "/components/0/hoverRayPoint: expected a reference, Vehicle requires it"},
      {"whatIsGround", nlohmann::json::array(), "/components/0/whatIsGround: expected at least one layer of road"},
  };
  const nlohmann::json authored = ship_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ship_ = authored;
    VehicleEntry()[c.field] = c.value;
    EXPECT_EQ(Load(), File() + ": " + c.message);
  }
  ship_ = authored;
  VehicleEntry().erase("whatIsGround");
  EXPECT_EQ(Load(), File() + ": /components/0/whatIsGround: expected at least one layer of road");
}

}  // namespace
}  // namespace velkor::testing
