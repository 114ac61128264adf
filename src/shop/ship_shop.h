#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/definitions.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "ui/action.h"

namespace velkor {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// One row of the shop: a hull's icon with its price while the hull is not owned, or
// its select label once it is. The row's button buys the hull, or selects it once
// owned.
class ShipShop : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::ShipShop";

  ShipId id = ShipId::normalShip;
  platform::Ref<platform::Image> icon;
  std::int32_t price = 0;
  platform::Ref<platform::Text> txtPrice;
  platform::Ref<platform::Text> txtSelect;
  platform::Ref<platform::Button> btnBuy;
  bool open = false;
  platform::Color colorSelected;
  platform::Color colorNormal;
  // Run after every press of the row's button; the panel sets it to its refresh.
  Action actionComplete;

  template <class V>
  void Fields(V& v) {
    v("icon", icon, platform::Required);
    v("txtPrice", txtPrice, platform::Required);
    v("txtSelect", txtSelect, platform::Required);
    v("btnBuy", btnBuy, platform::Required);
    v("colorSelected", colorSelected);
    v("colorNormal", colorNormal);
  }

  template <class M>
  void Methods(M& m) {
    m("OnButtonBuy", &ShipShop::OnButtonBuy);
  }

  void Init(ShipId shipId, const std::string& spriteIcon, std::int32_t shipPrice, bool isOpen);
  // "Selected" in colorSelected, or "Select" in colorNormal; shown only on owned rows.
  void setSellected(bool isSellected);
  // Selects the owned hull, or buys it when the coins suffice; then the refresh.
  void OnButtonBuy();
  void AddActionBuyComplete(Action buy);

 private:
  void SetState(bool isOpen);
  void OpenShip();
};

}  // namespace velkor
