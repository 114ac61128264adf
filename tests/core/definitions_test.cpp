/*
 * Checks the numbers and printed names of chosen enumerators, and that the game's project settings
 * agree with constants in the code. The first test walks a table pairing what the code yields with
 * a literal. The second loads project.json and looks up the layer name and tags there, so a rename
 * on one side alone fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/definitions.h"
#include "core/game_define.h"
#include "platform/scene/project_settings.h"

namespace velkor {
namespace {

TEST(DefinitionsTest, MembersKeepTheirValuesAndNames) {
  struct Case {
    int value;
    int expected;
    std::string_view name;
    std::string_view expectedName;
  };
  // Spellings are compared as they stand, so a corrected typo in a member's name fails its row, as
  // does a shifted number, say Player moving from 9 to 10.
  const Case cases[] = {
      {static_cast<int>(State::InGame), 1, ToString(State::InGame), "InGame"},
      {static_cast<int>(InputScheme::PS4), 4, ToString(InputScheme::PS4), "PS4"},
      {static_cast<int>(InputScheme::MobileDpad), 3, ToString(InputScheme::MobileDpad), "MobileDpad"},
      {static_cast<int>(ControlType::ByAcceloromet), 1, ToString(ControlType::ByAcceloromet), "ByAcceloromet"},
      {static_cast<int>(ShipId::normalShip), 0, ToString(ShipId::normalShip), "normalShip"},
      {static_cast<int>(ShipId::skin2), 2, ToString(ShipId::skin2), "skin2"},
      {static_cast<int>(MapName::Cloud), 2, ToString(MapName::Cloud), "Cloud"},
      {static_cast<int>(typeItem::SpeedUp), 1, ToString(typeItem::SpeedUp), "SpeedUp"},
      {static_cast<int>(typeObstacke::changDirControl), 1, ToString(typeObstacke::changDirControl), "changDirControl"},
      {static_cast<int>(LayerDefine::Player), 9, ToString(LayerDefine::Player), "Player"},
      {static_cast<int>(LayerDefine::Target), 15, ToString(LayerDefine::Target), "Target"},
      {static_cast<int>(LayerDefine::Obs_ChangeDirectionControl), 19,
       ToString(LayerDefine::Obs_ChangeDirectionControl), "Obs_ChangeDirectionControl"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value, c.expected) << c.expectedName;
    EXPECT_EQ(c.name, c.expectedName);
  }
  EXPECT_EQ(GameDefine::SpaceLayer, "SpaceShip");
  EXPECT_EQ(GameDefine::MaxNumLife, 4);
}

TEST(DefinitionsTest, ProjectNamesTheShipLayerAndHasTheGameTags) {
  const auto project =
      platform::ProjectSettings::Load(std::filesystem::path(VELKOR_CONTENT_DIR) / "project.json");
  // The layer is called "SpaceShip" in the settings but Player in the enum; the lookup has to give
  // 9 for the two to meet.
  EXPECT_EQ(project.NameToLayer(GameDefine::SpaceLayer), static_cast<int>(LayerDefine::Player));
  for (std::string_view tag : {Tags::Player, Tags::Track, Tags::TrackCheckpoint}) {
    EXPECT_TRUE(project.HasTag(tag)) << tag;
  }
}

}  // namespace
}  // namespace velkor
