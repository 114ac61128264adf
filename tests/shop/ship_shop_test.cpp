#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "maps/object_pool_extensions.h"
#include "maps/prefab_cache.h"
#include "platform/ui/image.h"
#include "shop/shop_fixture.h"

namespace velkor::testing {
namespace {

TEST_F(ShopTest, AFreshInstallOwnsOnlyTheNormalShipAndShowsItSelected) {
  OpenShop();
  EXPECT_EQ(SaveData::ShipSellected(), 0);
  EXPECT_TRUE(SaveData::CheckOpenShip(ShipId::normalShip));
  EXPECT_FALSE(SaveData::CheckOpenShip(ShipId::skin1));
  EXPECT_FALSE(SaveData::CheckOpenShip(ShipId::skin2));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Selected", PriceText(ShipId::skin1), PriceText(ShipId::skin2)}));
  EXPECT_EQ(Row(ShipId::normalShip).txtSelect->color, Row(ShipId::normalShip).colorSelected);
  EXPECT_EQ(Row(ShipId::skin1).icon->sprite, "HullDelta");
}

// Exactly the price buys the hull without selecting it; one coin short changes
// nothing. Either way the panel's refresh runs, so nothing is logged as missing.
TEST_F(ShopTest, ExactlyThePriceBuysTheHullAndOneCoinLessChangesNothing) {
  struct Case {
    int coinsShort;
    bool bought;
  };
  // One coin short first: that run leaves the hull unbought for the next.
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.coinsShort);
    OpenShop();
    const int price = Price(ShipId::skin1);
    SaveData::NumCoins(price - c.coinsShort);
    Press(ShipId::skin1);
    EXPECT_EQ(SaveData::NumCoins(), c.bought ? 0 : price - c.coinsShort);
    EXPECT_EQ(SaveData::CheckOpenShip(ShipId::skin1), c.bought);
    EXPECT_EQ(Row(ShipId::skin1).open, c.bought);
    EXPECT_EQ(SaveData::ShipSellected(), 0) << "a purchase keeps the previous selection";
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Selected", c.bought ? "Select" : PriceText(ShipId::skin1),
                                                  PriceText(ShipId::skin2)}));
    EXPECT_FALSE(LogContains("nullll action"));
  }
}

TEST_F(ShopTest, SelectingAnOwnedRowMarksItAndUnmarksEveryOther) {
  OpenShop(Price(ShipId::skin1) + Price(ShipId::skin2));
  Press(ShipId::skin1);
  Press(ShipId::skin2);
  EXPECT_EQ(SaveData::NumCoins(), 0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Selected", "Select", "Select"}));

  Press(ShipId::skin2);
  EXPECT_EQ(SaveData::ShipSellected(), static_cast<int>(ShipId::skin2));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Select", "Select", "Selected"}));
  EXPECT_EQ(Row(ShipId::skin2).txtSelect->color, Row(ShipId::skin2).colorSelected);
  EXPECT_EQ(Row(ShipId::normalShip).txtSelect->color, Row(ShipId::normalShip).colorNormal);
  EXPECT_NE(Row(ShipId::skin2).colorSelected, Row(ShipId::skin2).colorNormal);

  Press(ShipId::normalShip);
  EXPECT_EQ(SaveData::ShipSellected(), 0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Selected", "Select", "Select"}));
  EXPECT_EQ(SaveData::NumCoins(), 0) << "selecting costs nothing";
}

// The rows are the first scene's pooled copies: they go back to the pool and come out
// again, one row per hull however often the shop is built.
TEST_F(ShopTest, BuildingTwiceLeavesOneRowPerHullFromThePool) {
  OpenShop();
  shop().IntShop();
  shop().IntShop();
  ASSERT_EQ(shop().shopShips.size(), 3u);
  EXPECT_EQ(ObjectPoolExtensions::CountSpawned(shop().shopShip), 3);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(shop().shopShip), 0);
  ASSERT_EQ(shop().transShop->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(&shop().transShop->GetChild(i), &shop().shopShips[static_cast<std::size_t>(i)]->gameObject());
  }
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Selected", PriceText(ShipId::skin1), PriceText(ShipId::skin2)}));
  EXPECT_FALSE(shop().testPanel->activeSelf()) << "the test area is hidden from the first opening on";
}

// The test area's reset takes back the bought hulls, the selected one too, yet the
// selection stays and the next run still flies it.
TEST_F(ShopTest, ResetShowsEveryPriceButTheFirstAndKeepsTheSelectionTheShipLoads) {
  OpenShop(Price(ShipId::skin1) + Price(ShipId::skin2));
  Press(ShipId::skin1);
  Press(ShipId::skin2);
  Press(ShipId::skin1);
  shop().ReSetShop();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Select", PriceText(ShipId::skin1), PriceText(ShipId::skin2)}));
  EXPECT_TRUE(SaveData::CheckOpenShip(ShipId::normalShip));
  EXPECT_FALSE(SaveData::CheckOpenShip(ShipId::skin1));
  EXPECT_EQ(SaveData::ShipSellected(), static_cast<int>(ShipId::skin1));

  Click("Shop/Dialog/Close");
  Click("Play");
  StepFrames(1);
  const platform::TemplateRef& skin1 = prefabs().GetSkin(static_cast<int>(ShipId::skin1));
  ASSERT_EQ(ship().TranModel->childCount(), 1);
  EXPECT_EQ(ObjectPoolExtensions::GetSpawned(skin1), ObjectPoolExtensions::ObjectList{&ship().TranModel->GetChild(0)});
}

// A scripted session as the player clicks it, by the labels on screen: the shop from
// the main page, the price, the select label, the close button, then Play.
TEST_F(ShopTest, AScriptedSessionBuysSelectsAndFliesTheHull) {
  Start();
  SaveData::NumCoins(Price(ShipId::skin1) + 5);
  const std::filesystem::path session = dataDir() / "session.json";
  std::ofstream(session) << fmt::format(R"({{"entries": [
    {{"time": 0.2, "click": "Ocean"}}, {{"time": 0.5, "click": "Shop"}}, {{"time": 0.8, "click": "{}"}},
    {{"time": 1.1, "click": "Select"}}, {{"time": 1.4, "click": "Shop/Dialog/Close"}}, {{"time": 1.7, "click": "Play"}}
  ]}})", Price(ShipId::skin1));
  Start(GameStart{.inputFile = session});
  StepSeconds(2.0f);
  EXPECT_EQ(SaveData::NumCoins(), 5);
  EXPECT_TRUE(SaveData::CheckOpenShip(ShipId::skin1));
  EXPECT_EQ(SaveData::ShipSellected(), static_cast<int>(ShipId::skin1));
  const platform::TemplateRef& skin1 = prefabs().GetSkin(static_cast<int>(ShipId::skin1));
  ASSERT_EQ(ship().TranModel->childCount(), 1);
  EXPECT_EQ(ObjectPoolExtensions::GetSpawned(skin1), ObjectPoolExtensions::ObjectList{&ship().TranModel->GetChild(0)});
  for (const platform::LogEntry& line : Log()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

TEST_F(ShopTest, TestAreaAddsAThousandCoinsWithItsLogLine) {
  OpenShop(20);
  shop().Add1000Coins();
  EXPECT_EQ(SaveData::NumCoins(), 1020);
  EXPECT_TRUE(LogContains(" == 1020"));
}

TEST_F(ShopTest, ARowWithoutARefreshLogsThatItHasNone) {
  OpenShop(Price(ShipId::skin1));
  Row(ShipId::skin1).AddActionBuyComplete(nullptr);
  Press(ShipId::skin1);
  EXPECT_TRUE(SaveData::CheckOpenShip(ShipId::skin1));
  EXPECT_TRUE(LogContains("nullll action"));
}

}  // namespace
}  // namespace velkor::testing
