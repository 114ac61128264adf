#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "platform/scene/fields.h"

namespace velkor::platform {
class FieldCheck;
}  // namespace velkor::platform

namespace velkor {

// One row of the shop: a hull, its icon (a sprite of the UI atlas) and its price.
struct ShopInfo {
  ShipId ID = ShipId::normalShip;
  std::string icon;
  std::int32_t price = 0;

  template <class V>
  void Fields(V& v) {
    v("ID", ID, platform::Required);
    v("icon", icon, platform::Required);
    v("price", price, platform::Required);
  }
  // A price of 0 or more.
  void Validate(const platform::FieldCheck& check) const;
};

// The shop's rows in display order. The first is the hull every player owns from the
// first start; the shop's reset never takes it back.
struct ShopData {
  std::vector<ShopInfo> shopInfo;

  template <class V>
  void Fields(V& v) {
    v("shopInfo", shopInfo, platform::Required);
  }
  // At least one row, the first normalShip, no hull twice.
  void Validate(const platform::FieldCheck& check) const;
};

// Reads and checks a shop file; a bad one throws platform::DataError naming the file
// and the row ("shop/ships.json: /shopInfo/2/price: …").
ShopData LoadShopData(const std::filesystem::path& file);

}  // namespace velkor
