/*
 * Builds the shop's list from the rows loaded with the scene and keeps the select labels in step
 * with the saved selection. OnDataLoaded has to fill the data before Start builds rows from it.
 * Each row gets an action that marks all rows anew after a press, so selecting one hull unmarks
 * the one before.
 */
#include "shop/shop_panel.h"

#include <fmt/format.h>

#include "maps/object_pool_extensions.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "shop/ship_shop.h"

namespace velkor {

void ShopPanel::OnDataLoaded() {
  data = LoadShopData(platform::World::Current().settings().contentDir / "shop" / (dataFile + ".json"));
}

void ShopPanel::Start() {
  FrameBase::Start();
  IntShop();
  if (testPanel) testPanel->SetActive(false);
}

void ShopPanel::IntShop() {
  for (const platform::Ref<ShipShop>& row : shopShips) ObjectPoolExtensions::Recycle(row.Get());
  shopShips.clear();
  // The rows' actions hold a Ref, not a raw pointer, so a press that comes after the panel is gone
  // does nothing.
  const platform::Ref<ShopPanel> panel(this);
  for (const ShopInfo& info : data.shopInfo) {
    ShipShop* row = ObjectPoolExtensions::Spawn<ShipShop>(shopShip, transShop.Get());
    // A failed spawn still takes its place: SetStateAllButtonShop pairs row i with
    // data.shopInfo[i], and a gap would shift later rows onto the wrong hull.
    shopShips.emplace_back(row);
    if (row == nullptr) continue;
    row->Init(info.ID, info.icon, info.price, SaveData::CheckOpenShip(info.ID));
    row->AddActionBuyComplete([panel] {
      if (ShopPanel* live = panel.Get(); live != nullptr) live->SetStateAllButtonShop();
    });
  }
  SetStateAllButtonShop();
}

void ShopPanel::SetStateAllButtonShop() {
  const int selected = SaveData::ShipSellected();
  for (std::size_t i = 0; i < shopShips.size() && i < data.shopInfo.size(); ++i) {
    if (ShipShop* row = shopShips[i].Get(); row != nullptr) {
      row->setSellected(selected == static_cast<int>(data.shopInfo[i].ID));
    }
  }
}

void ShopPanel::Add1000Coins() {
  SaveData::AddCoins(1000);
  platform::Log::Info(fmt::format(" == {}", SaveData::NumCoins()));
}

void ShopPanel::ReSetShop() {
  for (std::size_t i = 1; i < data.shopInfo.size(); ++i) SaveData::OpenShip(data.shopInfo[i].ID, false);
  IntShop();
}

}  // namespace velkor
