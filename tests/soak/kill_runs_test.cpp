// Headless robot runs killed with SIGKILL at random moments, one after another on one
// data folder: after every kill `velkor save show` reads the save and the
// preferences, and no stored total (coins, a level's best score, the unlocked
// levels) ever goes down. VELKOR_KILLS sets how many (scripts/soak: 200).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/temp_folder.h"
#include "support/robot_process.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Kill moments spread over start-up (the preferences opened, the active level
// saved) and the run (coins, deaths and completions written): up to the wall time of
// a whole run, timed once first; under the sanitizers, whose runs take long, up to
// 2.5 s.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShortKills = 4;
constexpr bool kTimeAWholeRun = false;
#else
constexpr int kShortKills = 8;
constexpr bool kTimeAWholeRun = true;
#endif
constexpr int kLatestKillMs = 2500;

int KillCount() {
  const char* value = std::getenv("VELKOR_KILLS");
  return value != nullptr ? std::max(1, std::atoi(value)) : kShortKills;
}

// What the save holds that only ever grows.
struct Totals {
  int coins = 0;
  int unlocked = 0;
  std::vector<int> bestScores;
};

// `velkor save show`; false when it fails or prints no JSON.
bool ReadTotals(const fs::path& dataDir, Totals& totals) {
  const std::string command = std::string(VELKOR_BINARY) + " save show --data-dir '" + dataDir.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "save show failed:\n" << out;
    return false;
  }
  // Before the first level load there is no save file yet, only the preferences.
  if (out.starts_with("no saved progress yet")) return true;
  const json shown = json::parse(out, nullptr, false);
  if (shown.is_discarded()) {
    ADD_FAILURE() << "save show printed no JSON:\n" << out;
    return false;
  }
  totals.coins = shown["prefs"]["NumberCoins"].get<int>();
  totals.unlocked = 0;
  totals.bestScores.clear();
  for (const json& level : shown["levels"]) {
    totals.unlocked += level["isUnlocked"].get<bool>() ? 1 : 0;
    totals.bestScores.push_back(level["bestScore"].get<int>());
  }
  return true;
}

// Where `now` holds less than `before`, one line each; empty when nothing was lost.
std::string Losses(const Totals& before, const Totals& now) {
  std::string lost;
  if (now.coins < before.coins) lost += "coins " + std::to_string(before.coins) + " -> " + std::to_string(now.coins) + "\n";
  if (now.unlocked < before.unlocked) lost += "unlocked levels went down\n";
  for (std::size_t i = 0; i < before.bestScores.size(); ++i) {
    if (i >= now.bestScores.size() || now.bestScores[i] < before.bestScores[i]) {
      lost += "best score of level " + std::to_string(i) + " went down\n";
    }
  }
  return lost;
}

TEST(KillRuns, NoStoredTotalEverGoesDownWhateverMomentARunIsKilledAt) {
  test::TempFolder dataDir;
  std::mt19937 random(21);
  Totals before;
  ASSERT_TRUE(ReadTotals(dataDir.Path(), before));
  int latestKillMs = kLatestKillMs;
  if (kTimeAWholeRun) {
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(StartRobotRun(VELKOR_BINARY, dataDir.Path(), 0, 0), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    latestKillMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start).count());
    ASSERT_TRUE(ReadTotals(dataDir.Path(), before));
  }
  const int kills = KillCount();
  int delivered = 0;
  int lost = 0;
  // A run can end before its kill moment comes: rounds go on until `kills` were
  // delivered, with a bound so a run that always ends first cannot loop for ever.
  for (int round = 0; delivered < kills && round < 2 * kills; ++round) {
    // Any level the save has unlocked, as the level list would let a player pick.
    const int level = std::uniform_int_distribution<int>(0, std::max(0, before.unlocked - 1))(random);
    const pid_t run = StartRobotRun(VELKOR_BINARY, dataDir.Path(), level, round);
    ASSERT_GT(run, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, latestKillMs)(random)));
    int status = 0;
    if (waitpid(run, &status, WNOHANG) == 0) {
      kill(run, SIGKILL);
      ++delivered;
      waitpid(run, &status, 0);
    }
    Totals now;
    if (!ReadTotals(dataDir.Path(), now)) {
      ++lost;
      continue;
    }
    const std::string losses = Losses(before, now);
    EXPECT_EQ(losses, "") << "after kill " << round << " of level " << level;
    if (!losses.empty()) ++lost;
    before = now;
  }
  std::printf("kills %d, lost %d\n", delivered, lost);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(delivered, kills) << "the runs ended before their kill moments";
}

}  // namespace
}  // namespace velkor::testing
