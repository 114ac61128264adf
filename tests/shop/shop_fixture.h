#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "flow/controller_fixture.h"
#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/ship_shop.h"
#include "shop/shop_panel.h"

namespace velkor::testing {

// The game started on its Main scene with the shop panel open over the menu: the
// shop file and row template of data/, laid out in a row.
class ShopTest : public ControllerTest {
 protected:
  void OpenShop(int coins = 0) {
    Start();
    SaveData::NumCoins(coins);
    platform::GameObject& panel = platform::GameObject::Create("Shop", &Object("GameController/Canvas"));
    auto& rect = panel.AddComponent<platform::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    platform::GameObject& rows = platform::GameObject::Create("Rows", &panel);
    rows.AddComponent<platform::RectTransform>().sizeDelta = {1000.0f, 400.0f};
    rows.AddComponent<platform::HorizontalLayoutGroup>().spacing = 40.0f;
    shop_ = &panel.AddComponent<ShopPanel>();
    shop_->data = ships_;
    shop_->shopShip = platform::Resources::Get().LoadTemplate("ui/widgets/ShopListing");
    shop_->transShop = &rows;
    StepFrames(1);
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
