// One game session plays run after run with the robot driver and seeded pauses,
// deaths, rewarded videos, shop purchases and settings changes: every death and
// completion is in the save as the rules say, the stored coins are the coins taken
// plus the rewards minus the purchases, every bought hull is owned, the settings last
// chosen are the stored ones, no object or pool copy accumulates from run to run, and
// after the first 20 runs the resident memory grows by less than 2 MB. At the end
// `velkor save show`, another process, reads the same coins, hulls and settings.
// VELKOR_SOAK_RUNS sets how many runs (scripts/soak: 200).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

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

// `velkor save show` on the data folder as JSON; discarded when it fails.
nlohmann::json SaveShow(const std::filesystem::path& dataDir) {
  const std::string command = std::string(VELKOR_BINARY) + " save show --data-dir '" + dataDir.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return nlohmann::json::value_t::discarded;
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nlohmann::json::value_t::discarded;
  return nlohmann::json::parse(out, nullptr, false);
}

SaveFileContents Saved(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / "save.dat";
  return std::filesystem::exists(file) ? ReadSaveFile(file) : SaveFileContents{};
}

int BestScore(const SaveFileContents& saved, int level) {
  return static_cast<std::size_t>(level) < saved.levels.size() ? saved.levels[level].bestScore : 0;
}

TEST(Soak, RunAfterRunTheSaveIsRightAndNothingAccumulates) {
  platform::TempFolder dataDir;
  SoakSession session(dataDir.Path(), 21, true, kLongestRunSeconds);
  const int runs = RunCount();
  int coins = SaveData::NumCoins();
  std::optional<SoakSettings> settings;
  std::set<ShipId> hullsBought;
  int videos = 0;
  int settingsChanges = 0;
  // The object count after the first run of each level that ended each way.
  std::map<std::pair<int, std::string>, int> objects;
  long settledKb = 0;
  for (int index = 0; index < runs; ++index) {
    const SaveFileContents before = Saved(dataDir.Path());
    const SoakRun run = session.PlayRun();
    SCOPED_TRACE(::testing::Message() << "run " << index << ": level " << run.level << " " << run.result);
    const SaveFileContents after = Saved(dataDir.Path());
    ASSERT_GT(after.levels.size(), static_cast<std::size_t>(run.level));

    coins += run.coinsCollected + run.rewardCoins - run.purchaseCoins;
    EXPECT_EQ(SaveData::NumCoins(), coins);
    videos += run.rewardCoins > 0 ? 1 : 0;
    if (run.hullBought) {
      hullsBought.insert(*run.hullBought);
      EXPECT_TRUE(SaveData::CheckOpenShip(*run.hullBought));
    }
    if (run.settings) {
      settings = run.settings;
      ++settingsChanges;
    }
    if (settings) {
      EXPECT_FLOAT_EQ(SaveData::VolumSound(), settings->soundVolume);
      EXPECT_FLOAT_EQ(SaveData::VolumMusic(), settings->musicVolume);
      EXPECT_EQ(after.gameState.typeControl, static_cast<int>(settings->controlType));
    }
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
  std::printf("videos %d, hulls bought %zu, settings changes %d\n", videos, hullsBought.size(), settingsChanges);

  const nlohmann::json shown = SaveShow(dataDir.Path());
  ASSERT_FALSE(shown.is_discarded()) << "save show failed";
  EXPECT_EQ(shown["prefs"]["NumberCoins"].get<int>(), coins);
  for (const ShipId hull : hullsBought) {
    EXPECT_EQ(shown["prefs"]["openShip_" + std::string(ToString(hull))].get<int>(), 1) << ToString(hull);
  }
  if (settings) {
    EXPECT_NEAR(shown["prefs"]["VolumSound"].get<double>(), settings->soundVolume, 1e-6);
    EXPECT_NEAR(shown["prefs"]["VolumMusic"].get<double>(), settings->musicVolume, 1e-6);
    EXPECT_EQ(shown["gameState"]["typeControl"].get<int>(), static_cast<int>(settings->controlType));
  }
}

}  // namespace
}  // namespace velkor::testing
