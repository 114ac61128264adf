#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "app/headless_run.h"
#include "persistence/save_command.h"
#include "platform/storage/temp_folder.h"

namespace velkor::testing {
namespace {

using nlohmann::json;

// One headless run of a level with the robot driver, as
// `velkor --headless --level N --play --autopilot [MODE]` runs it; its summary line.
json FlyLevel(const std::filesystem::path& dataDir, int level, double seconds,
              AutopilotMode mode = AutopilotMode::Full) {
  RunOptions options;
  options.contentDir = VELKOR_CONTENT_DIR;
  options.dataDir = dataDir;
  options.level = level;
  options.play = true;
  options.autopilot = mode;
  HeadlessOptions headless;
  headless.seconds = seconds;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunHeadless(options, headless, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  return json::parse(out.str());
}

#if defined(__SANITIZE_ADDRESS__)

// Under the sanitizers a flight of every level takes too long: the robot flies the
// first 30 s of level 0 and is still on the road, collecting coins.
TEST(RobotLevels, FliesTheStartOfLevelZero) {
  platform::TempFolder dataDir;
  const json run = FlyLevel(dataDir.Path(), 0, 30.0);
  EXPECT_EQ(run["result"], "timeout");
  EXPECT_GT(run["coins"].get<int>(), 0);
}

#else

json SavedProgress(const std::filesystem::path& dataDir) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunSaveCommand("show", dataDir, VELKOR_CONTENT_DIR, out, err), 0) << err.str();
  return json::parse(out.str());
}

// From a fresh save the robot completes level 0, which unlocks level 1, completes that,
// which unlocks level 2, and completes that too. The coin total grows by what each run
// collected, and the one best time kept for all levels is the shortest run's.
TEST(RobotLevels, FliesEveryLevelInOrderFromAFreshSave) {
  platform::TempFolder dataDir;
  int coins = 0;
  int shortest = 0;
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    const json run = FlyLevel(dataDir.Path(), level, 600.0);
    EXPECT_EQ(run["level"], level);
    EXPECT_EQ(run["result"], "completed");
    EXPECT_GT(run["coins"].get<int>(), coins);
    coins = run["coins"].get<int>();
    const int time = run["timePlay"].get<int>();
    if (shortest == 0 || time < shortest) shortest = time;
    const json saved = SavedProgress(dataDir.Path());
    EXPECT_EQ(saved["gameState"]["activeLevel"], level);
    for (int other = 0; other < 3; ++other) {
      EXPECT_EQ(saved["levels"][other]["isUnlocked"], other <= level + 1) << other;
    }
  }
  const json saved = SavedProgress(dataDir.Path());
  EXPECT_EQ(saved["prefs"]["NumberCoins"], coins);
  EXPECT_EQ(saved["prefs"]["timePlayMap_0"], shortest);
}

// A newcomer's first levels: from a fresh save the robot with the arrows alone
// completes level 0, and with the arrows and drift completes level 1 after it, which
// unlocks level 2.
TEST(RobotLevels, TheArrowsFinishLevelZeroAndTheArrowsWithDriftLevelOne) {
  platform::TempFolder dataDir;
  const struct {
    int level;
    AutopilotMode mode;
  } runs[] = {{0, AutopilotMode::Basic}, {1, AutopilotMode::Drift}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.level);
    EXPECT_EQ(FlyLevel(dataDir.Path(), run.level, 600.0, run.mode)["result"], "completed");
  }
  EXPECT_EQ(SavedProgress(dataDir.Path())["levels"][2]["isUnlocked"], true);
}

#endif

}  // namespace
}  // namespace velkor::testing
