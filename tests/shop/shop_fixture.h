#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/controller_fixture.h"
#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/ship_shop.h"
#include "shop/shop_panel.h"

namespace velkor::testing {

// The game started on its Main scene with the given coins and level 0 picked, and the
// shop opened from the main page's Shop button.
class ShopTest : public ControllerTest {
 protected:
  void OpenShop(int coins = 0) {
    Start();
    SaveData::NumCoins(coins);
    PickLevel(0);
    Click("Shop");
    StepFrames(1);
    shop_ = &shopPanel();
    ASSERT_NE(shop_, nullptr);
  }

  ShopPanel& shop() const { return *shop_; }
  ShipShop& Row(ShipId id) const { return *shop().shopShips.at(static_cast<std::size_t>(id)); }
  int Price(ShipId id) const { return ships_.shopInfo.at(static_cast<std::size_t>(id)).price; }
  std::string PriceText(ShipId id) const { return fmt::format("{}", Price(id)); }

  // A press of the row's button where it is drawn, as the player makes it.
  void Press(ShipId id) {
    const auto at = router().ScreenCenterOf(Row(id).btnBuy->gameObject());
    ASSERT_TRUE(at.has_value()) << "row " << static_cast<int>(id) << " is not shown";
    router().PointerDown(platform::UiRouter::kMousePointer, *at);
    router().PointerUp(platform::UiRouter::kMousePointer, *at);
  }

  // What each row shows, in order: its price, or its select label.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& row : shop().shopShips) {
      const bool priceShown = row->txtPrice->gameObject().activeInHierarchy();
      const bool selectShown = row->txtSelect->gameObject().activeInHierarchy();
      EXPECT_NE(priceShown, selectShown) << "a row shows exactly one of its price and its select label";
      labels.push_back(priceShown ? row->txtPrice->text : row->txtSelect->text);
    }
    return labels;
  }

 private:
  const ShopData ships_ = LoadShopData(GameContent() / "shop" / "ships.json");
  ShopPanel* shop_ = nullptr;
};

}  // namespace velkor::testing
