#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/definitions.h"
#include "support/controller_fixture.h"
#include "maps/map.h"
#include "maps/map_manager.h"
#include "persistence/save_data.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/objects.h"
#include "platform/scene/resources.h"

namespace velkor::testing {
namespace {

using platform::GameObject;

// The ship's contacts in a run of the real game: what the ship meets where it is held
// reaches the controller.
class RunContactTest : public ControllerTest {
 protected:
  // A copy of the template joining the collision world where the ship is.
  GameObject& AtShip(std::string_view templateName) {
    const platform::TemplateRef prefab = platform::Resources::Get().LoadTemplate(templateName);
    return platform::Instantiate(*prefab, nullptr, ship().transform().position(), platform::QuaternionIdentity);
  }

  static int Explosions() {
    int count = 0;
    platform::FindComponent([&count](platform::Component& component) {
      count += component.gameObject().name() == "DeathExplosion" ? 1 : 0;
      return false;
    });
    return count;
  }
};

// The run start places the level's layout; a coin adds one to the stored total and
// the HUD shows it.
TEST_F(RunContactTest, TheRunPlacesTheLayoutAndACoinAddsToTheStoredTotal) {
  StartRun(0);
  ReleaseAndHoldShip();
  const Map& map = *MapManager::Instance()->curMap;
  EXPECT_EQ(static_cast<std::size_t>(map.TranItem->childCount()), map.data.items.size());
  EXPECT_EQ(static_cast<std::size_t>(map.TranObstacle->childCount()), map.data.obstacles.size());
  const int coins = SaveData::NumCoins();
  GameObject& coin = AtShip("Coin");
  StepSeconds(0.05f);
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(SaveData::NumCoins(), coins + 1);
  EXPECT_EQ(Object("GameController/Canvas/Hud/Coins/Count").GetComponent<platform::Text>()->text,
            std::to_string(coins + 1));
}

// A cube ends the run: the game-over screen, and the explosion from the controller's
// template list at the ship. The restarted run's new ship makes its own.
TEST_F(RunContactTest, ACubeEndsTheRunWithTheExplosionOfEachShip) {
  StartRun(0);
  ReleaseAndHoldShip();
  Vehicle& first = ship();
  AtShip("Cube");
  StepSeconds(0.05f);
  EXPECT_TRUE(first.playerDead);
  ASSERT_TRUE(first.parDie);
  EXPECT_EQ(first.parDie->transform().position(), first.transform().position());
  EXPECT_TRUE(first.parDie->isPlaying());
  EXPECT_EQ(Explosions(), 1);
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown(menu().levelDeathUI));

  Click("Restart");
  ReleaseAndHoldShip();
  AtShip("Cube");
  StepSeconds(0.05f);
  EXPECT_TRUE(ship().playerDead);
  EXPECT_EQ(Explosions(), 2);
}

// A fall ends the run with the explosion where the ship has fallen to: 0.25 s after
// it dies below -20, the explosion plays at the ship, whose visual part is hidden and
// whose fall stops there, while the ship itself stays on (a fall, not a crash). The
// next run from the menu flies a ship that shows.
TEST_F(RunContactTest, AFallEndsTheRunWithTheExplosionWhereTheShipHasFallenTo) {
  StartRun(0);
  StepSeconds(1.0f);
  Vehicle& fallen = ship();
  fallen.transform().SetPosition(fallen.transform().position() + platform::Vector3(500.0f, 0.0f, 0.0f));
  fallen.transform().SetPosition({fallen.transform().position().x, -19.0f, fallen.transform().position().z});
  ASSERT_TRUE(StepUntil([&] { return fallen.playerDead; }, 60));
  EXPECT_EQ(Explosions(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(Explosions(), 0);
  EXPECT_TRUE(fallen.hoverRotObject->activeSelf());
  StepSeconds(0.1f);
  EXPECT_EQ(Explosions(), 1);
  ASSERT_TRUE(fallen.parDie);
  EXPECT_EQ(fallen.parDie->transform().position(), fallen.transform().position());
  EXPECT_LT(fallen.transform().position().y, -40.0f);
  EXPECT_FALSE(fallen.hoverRotObject->activeSelf());
  EXPECT_TRUE(fallen.gameObject().activeSelf());
  const platform::Vector3 resting = fallen.transform().position();
  StepSeconds(0.5f);
  EXPECT_EQ(fallen.transform().position(), resting);
  EXPECT_TRUE(Shown(menu().levelDeathUI));

  Click("Home");
  Click("Play");
  EXPECT_TRUE(ship().hoverRotObject->activeSelf());
}

// The finish completes the level 3 s later: the level-complete screen and the next
// level unlocked.
TEST_F(RunContactTest, TheFinishCompletesTheLevelThreeSecondsLater) {
  StartRun(0);
  ReleaseAndHoldShip();
  GameObject& finish = GameObject::Create("Finish");
  finish.SetLayer(static_cast<int>(LayerDefine::Target));
  finish.transform().SetPosition(ship().transform().position());
  auto& volume = finish.AddComponent<platform::BoxCollider>();
  volume.size = {60.0f, 30.0f, 1.0f};
  volume.isTrigger = true;
  volume.RefreshShape();
  StepSeconds(0.05f);
  EXPECT_TRUE(ship().playerWin);
  StepSeconds(2.9f);
  EXPECT_FALSE(Shown(menu().CompleteUI));
  StepSeconds(0.1f);
  EXPECT_TRUE(Shown(menu().CompleteUI));
  EXPECT_TRUE(SaveData::savedLevels()[1].isUnlocked);
}

}  // namespace
}  // namespace velkor::testing
