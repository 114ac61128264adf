/*
 * Checks LoadShopData from both sides: the game's own ships.json must give its three hulls in the
 * right order and with rising prices, and each broken file must be refused with a DataError that
 * says where and why. The first test reads the content folder, while the second writes its JSON
 * texts to a temporary file one at a time and compares the error's text.
 */
#include "shop/shop_data.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/scene/data_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor {
namespace {

// The shop's rows: the free normal ship first, then the two hulls bought with coins,
// dearer as they go.
TEST(ShopData, TheGamesShopSellsTheTwoOtherHullsAfterTheFreeOne) {
  const ShopData data = LoadShopData(VELKOR_CONTENT_DIR "/shop/ships.json");
  // Fatal, since the lines below index rows 0 to 2 and would read past the end of a shorter list.
  ASSERT_EQ(data.shopInfo.size(), 3u);
  EXPECT_EQ(data.shopInfo[0].ID, ShipId::normalShip);
  EXPECT_EQ(data.shopInfo[0].price, 0);
  EXPECT_EQ(data.shopInfo[1].ID, ShipId::skin1);
  EXPECT_EQ(data.shopInfo[2].ID, ShipId::skin2);
  EXPECT_GT(data.shopInfo[1].price, 0);
  EXPECT_GT(data.shopInfo[2].price, data.shopInfo[1].price);
}

TEST(ShopData, ABadFileNamesTheRowAndWhatWasExpected) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"shopInfo": []})", "/shopInfo: expected at least one row"},
      {R"({"shopInfo": [{"ID": "skin1", "icon": "Ship", "price": 5}]})",
       "/shopInfo/0/ID: expected normalShip, the hull every player owns, first"},
      {R"({"shopInfo": [{"ID": "normalShip", "icon": "Ship", "price": 0},
                        {"ID": "skin1", "icon": "Ship", "price": -1}]})",
       "/shopInfo/1/price: expected a price of 0 coins or more"},
      {R"({"shopInfo": [{"ID": "normalShip", "icon": "Ship", "price": 0},
                        {"ID": "skin1", "icon": "Ship", "price": 5},
                        {"ID": "skin1", "icon": "Ship", "price": 9}]})",
       "/shopInfo/2/ID: expected a hull no earlier row sells"},
      {R"({"shopInfo": [{"ID": "normalShip", "icon": "Ship"}]})", "/shopInfo/0/price: missing"},
      {R"({"shopInfo": [{"ID": "skin3", "icon": "Ship", "price": 0}]})", "/shopInfo/0/ID"},
  };
  const platform::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "ships.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The unnamed stream empties the file, writes this case and closes at the end of the
    // statement, so the loader sees the whole text.
    std::ofstream(file) << c.json;
    try {
      LoadShopData(file);
      ADD_FAILURE() << "loaded";
    } catch (const platform::DataError& error) {
      // Looks for a part of the message, so a case may give only its beginning: "/shopInfo/0/ID"
      // for skin3 pins the file and the place but leaves the wording open.
      EXPECT_NE(std::string(error.what()).find(file.string() + ": " + c.error), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace velkor
