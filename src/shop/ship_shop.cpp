#include "shop/ship_shop.h"

#include <fmt/format.h>

#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velkor {

void ShipShop::Init(ShipId shipId, const std::string& spriteIcon, std::int32_t shipPrice, bool isOpen) {
  id = shipId;
  if (icon) icon->sprite = spriteIcon;
  price = shipPrice;
  open = isOpen;
  SetState(open);
  if (txtPrice) txtPrice->text = fmt::format("{}", price);
}

void ShipShop::SetState(bool isOpen) {
  if (txtPrice) txtPrice->gameObject().SetActive(!isOpen);
  if (txtSelect) txtSelect->gameObject().SetActive(isOpen);
}

void ShipShop::setSellected(bool isSellected) {
  if (!txtSelect) return;
  txtSelect->text = isSellected ? "Selected" : "Select";
  txtSelect->color = isSellected ? colorSelected : colorNormal;
}

void ShipShop::OnButtonBuy() {
  if (open) {
    SaveData::ShipSellected(static_cast<int>(id));
  } else if (SaveData::NumCoins() >= price) {
    // The coins and the hull reach the store in one commit: a game stopped in between
    // keeps both the coins and the hull unbought, never loses the coins alone.
    const SaveData::Transaction purchase;
    SaveData::NumCoins(SaveData::NumCoins() - price);
    OpenShip();
  }
  if (actionComplete) {
    RunAction(actionComplete);
  } else {
    platform::Log::Info("nullll action");
  }
}

void ShipShop::OpenShip() {
  SaveData::OpenShip(id, true);
  open = true;
  SetState(true);
}

void ShipShop::AddActionBuyComplete(Action buy) { actionComplete = std::move(buy); }

}  // namespace velkor
