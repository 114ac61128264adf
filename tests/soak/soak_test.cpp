// One game session plays run after run with the robot driver and seeded pauses and
// deaths: every death and completion is in the save as the rules say, the stored
// coins are the coins taken, no object or pool copy accumulates from run to run, and
// after the first 20 runs the resident memory grows by less than 2 MB.
// VELKOR_SOAK_RUNS sets how many runs (scripts/soak: 200).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/storage/temp_folder.h"
#include "support/soak_session.h"

namespace velkor::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers make a flight many times slower: a few runs, each ended by a death
// after at most 10 s.
constexpr int kShortRuns = 3;
constexpr double kLongestRunSeconds = 10.0;
#else
constexpr int kShortRuns = 6;
constexpr double kLongestRunSeconds = 150.0;
#endif
// Runs after which every buffer and cache has grown; memory is measured from here.
constexpr int kSettlingRuns = 20;
constexpr long kMostGrowthKb = 2 * 1024;

int RunCount() {
  const char* value = std::getenv("VELKOR_SOAK_RUNS");
  return value != nullptr ? std::max(1, std::atoi(value)) : kShortRuns;
}

SaveFileContents Saved(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / "save.dat";
  return std::filesystem::exists(file) ? ReadSaveFile(file) : SaveFileContents{};
}

int BestScore(const SaveFileContents& saved, int level) {
  return static_cast<std::size_t>(level) < saved.levels.size() ? saved.levels[level].bestScore : 0;
}

TEST(Soak, RunAfterRunTheSaveIsRightAndNothingAccumulates) {
  test::TempFolder dataDir;
  SoakSession session(dataDir.Path(), 21, true, kLongestRunSeconds);
  const int runs = RunCount();
  int coins = SaveData::NumCoins();
  // The object count after the first run of each level that ended each way.
  std::map<std::pair<int, std::string>, int> objects;
  long settledKb = 0;
  for (int index = 0; index < runs; ++index) {
    const SaveFileContents before = Saved(dataDir.Path());
    const SoakRun run = session.PlayRun();
    SCOPED_TRACE(::testing::Message() << "run " << index << ": level " << run.level << " " << run.result);
    const SaveFileContents after = Saved(dataDir.Path());
    ASSERT_GT(after.levels.size(), static_cast<std::size_t>(run.level));

    coins += run.coinsCollected;
    EXPECT_EQ(SaveData::NumCoins(), coins);
    if (run.result == "completed") {
      EXPECT_EQ(BestScore(after, run.level), BestScore(before, run.level));
      if (static_cast<std::size_t>(run.level) + 1 < after.levels.size()) {
        EXPECT_TRUE(after.levels[run.level + 1].isUnlocked);
      }
    } else {
      EXPECT_EQ(BestScore(after, run.level), std::max(BestScore(before, run.level), run.score));
    }
    EXPECT_EQ(after.gameState.activeLevel, run.level);

    const int count = session.ObjectCount();
    const auto [first, inserted] = objects.emplace(std::make_pair(run.level, run.result), count);
    EXPECT_LE(count, first->second) << "objects accumulate";
    if (index + 1 == kSettlingRuns) settledKb = SoakSession::ResidentKb();
  }
  const double growthMb = runs > kSettlingRuns ? (SoakSession::ResidentKb() - settledKb) / 1024.0 : 0.0;
  if (runs > kSettlingRuns) {
    EXPECT_LT(growthMb * 1024.0, kMostGrowthKb);
  }
  std::printf("runs %d, rss growth %.1f MB\n", runs, growthMb);
}

}  // namespace
}  // namespace velkor::testing
