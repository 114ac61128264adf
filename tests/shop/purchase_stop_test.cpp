// A purchase stopped part-way: the game is killed between the two preference writes
// of a purchase, the coins and the hull's ownership.
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

#include <gtest/gtest.h>

#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"
#include "shop/ship_shop.h"
#include "support/engine_fixture.h"

namespace {

// The preference write (an upsert) at which this process is killed; 0: none.
int killAtWrite = 0;
int writes = 0;

}  // namespace

// Stands in for SQLite's own step in this test program (the program's symbol comes
// first), so the process can die just as a given preference write begins.
extern "C" int sqlite3_step(sqlite3_stmt* statement) {
  using Step = int (*)(sqlite3_stmt*);
  static const auto realStep = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
  const char* sql = sqlite3_sql(statement);
  if (killAtWrite > 0 && sql != nullptr && std::string_view(sql).starts_with("INSERT INTO prefs") &&
      ++writes == killAtWrite) {
    raise(SIGKILL);
  }
  return realStep(statement);
}

namespace velkor::testing {
namespace {

class PurchaseStopTest : public EngineTest {
 protected:
  static constexpr int kPrice = 250;

  // A row for skin1 at its price, pressed in a child process that is killed as the
  // purchase's write numbered `write` begins.
  void BuyAndStopAtWrite(int write) {
    platform::Storage::Open(folder.Path());
    SaveData::NumCoins(kPrice);
    SaveData::OpenShip(ShipId::normalShip, true);
    // No connection to the store is carried into the child.
    platform::Storage::Open(elsewhere.Path());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::Storage::Open(folder.Path());
      auto& row = platform::GameObject::Create("Row").AddComponent<ShipShop>();
      row.Init(ShipId::skin1, "Ship", kPrice, false);
      killAtWrite = write;
      row.OnButtonBuy();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the purchase made fewer than " << write << " writes";
    platform::Storage::Open(folder.Path());
  }

  platform::TempFolder folder;
  platform::TempFolder elsewhere;
};

// Killed at either write, the next start finds the coins and the hull still for sale.
TEST_F(PurchaseStopTest, AStopBetweenTheTwoWritesKeepsTheCoinsAndTheHullForSale) {
  for (const int write : {1, 2}) {
    SCOPED_TRACE(write);
    BuyAndStopAtWrite(write);
    EXPECT_EQ(SaveData::NumCoins(), kPrice);
    EXPECT_FALSE(SaveData::CheckOpenShip(ShipId::skin1));
  }
  auto& row = platform::GameObject::Create("Row").AddComponent<ShipShop>();
  row.Init(ShipId::skin1, "Ship", kPrice, false);
  row.OnButtonBuy();
  platform::Storage::Open(folder.Path());
  EXPECT_EQ(SaveData::NumCoins(), 0);
  EXPECT_TRUE(SaveData::CheckOpenShip(ShipId::skin1));
}

}  // namespace
}  // namespace velkor::testing
