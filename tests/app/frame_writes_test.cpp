#include "app/frame_writes.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"

namespace velkor::testing {
namespace {

// Sets a row of values in its Update, as a run sets the coins of a row it flies
// through, and notes in LateUpdate what the store on disk holds by then.
class RowOfCoins : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::RowOfCoins";
  static constexpr int kCoins = 50;

  void Update() override {
    for (int coin = 1; coin <= kCoins; ++coin) platform::Storage::Prefs().SetInt("NumberCoins", coin);
    platform::Storage::Prefs().SetInt("countInDay", 1);
  }
  void LateUpdate() override { onDiskInTheFrame = OnDisk(); }

  static int OnDisk() {
    return platform::Preferences(platform::Storage::PreferencesFile(platform::Storage::Folder()),
                                 platform::StorageAccess::ReadOnly)
        .GetInt("NumberCoins", -1);
  }

  int onDiskInTheFrame = 0;
};

// The writes of a frame reach the store together, in one commit, by the end of that
// frame: nothing of them while the frame runs, all of them once it has.
TEST(FrameWrites, AFramesWritesAreStoredTogetherByItsEnd) {
  const platform::TempFolder folder;
  platform::Storage::Open(folder.Path());
  platform::Storage::Prefs().SetInt("NumberCoins", 0);
  platform::Engine engine({.contentDir = VELKOR_TEST_DATA_DIR "/content"});
  engine.AddSystem(std::make_unique<FrameWrites>());
  engine.world().registry().Register<RowOfCoins>();
  auto& row = platform::GameObject::Create("Row").AddComponent<RowOfCoins>();

  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(row.onDiskInTheFrame, 0);
  EXPECT_EQ(RowOfCoins::OnDisk(), RowOfCoins::kCoins);
  // Outside a frame a setter commits at once, as before.
  platform::Storage::Prefs().SetInt("NumberCoins", 7);
  EXPECT_EQ(RowOfCoins::OnDisk(), 7);
}

}  // namespace
}  // namespace velkor::testing
