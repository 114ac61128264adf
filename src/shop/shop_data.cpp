/*
 * Loads the shop's rows from a data file and refuses a list with a negative price, a first row
 * other than normalShip, or a repeated hull.
 */
#include "shop/shop_data.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/scene/data_file.h"

namespace velkor {
namespace {

constexpr platform::DataKind kShopFile{.name = "shop file"};

}  // namespace

void ShopInfo::Validate(const platform::FieldCheck& check) const {
  if (price < 0) check.Fail("price", "expected a price of 0 coins or more");
}

void ShopData::Validate(const platform::FieldCheck& check) const {
  if (shopInfo.empty()) check.Fail("shopInfo", "expected at least one row");
  if (shopInfo.front().ID != ShipId::normalShip) {
    check.Fail("shopInfo/0/ID", "expected normalShip, the hull every player owns, first");
  }
  // Row 0 has nothing before it. The search stops at the current row, so reaching `earlier` means
  // no match; if rows 0 and 2 share an ID, row 2 is reported.
  for (std::size_t row = 1; row < shopInfo.size(); ++row) {
    const auto earlier = shopInfo.begin() + static_cast<std::ptrdiff_t>(row);
    if (std::find_if(shopInfo.begin(), earlier,
                     [&](const ShopInfo& info) { return info.ID == shopInfo[row].ID; }) != earlier) {
      check.Fail(fmt::format("shopInfo/{}/ID", row), "expected a hull no earlier row sells");
    }
  }
}

ShopData LoadShopData(const std::filesystem::path& file) {
  return platform::LoadDataFile<ShopData>(file, kShopFile);
}

}  // namespace velkor
