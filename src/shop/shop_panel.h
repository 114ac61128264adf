#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "shop/shop_data.h"
#include "ui/frame_base.h"

namespace velkor {

namespace platform {
class GameObject;
}  // namespace platform

class ShipShop;

// The ship shop: one row per hull of its shop file, laid out under transShop, each
// bought with coins and then selected.
class ShopPanel : public FrameBase {
 public:
  static constexpr std::string_view TypeName = "velkor::ShopPanel";

  // Name of the shop file in shop/, without ".json"; read with the scene, so a bad
  // file keeps the scene from loading.
  std::string dataFile;
  ShopData data;
  platform::TemplateRef shopShip;
  // The built rows, index-aligned with data.shopInfo.
  std::vector<platform::Ref<ShipShop>> shopShips;
  platform::Ref<platform::GameObject> transShop;
  platform::Ref<platform::GameObject> testPanel;

  template <class V>
  void Fields(V& v) {
    FrameBase::Fields(v);
    v("dataFile", dataFile);
    v("shopShip", shopShip, platform::Required);
    v("transShop", transShop, platform::Required);
    v("testPanel", testPanel);
  }

  template <class M>
  void Methods(M& m) {
    FrameBase::Methods(m);
    m("Add1000Coins", &ShopPanel::Add1000Coins);
    m("ReSetShop", &ShopPanel::ReSetShop);
  }

  void OnDataLoaded() override;
  // The first activation: the close button, the rows, and the test area hidden.
  void Start() override;

  // Builds the rows again from the shop file and the saved purchases; the old rows go
  // back to the pool.
  void IntShop();
  // Marks the selected hull's row "Selected", every other "Select".
  void SetStateAllButtonShop();
  // Test area: 1000 more coins.
  void Add1000Coins();
  // Test area: takes back every hull but the first row's; the selection stays.
  void ReSetShop();
};

}  // namespace velkor
