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
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/temp_folder.h"
#include "support/robot_process.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Kill moments spread over start-up (the preferences opened, the active level
// saved), the level's start (its save written) and the run: drawn up to 80 % of the
// shortest whole run timed on this machine, so that every run is still going when its
// kill comes. Level 0, the shortest level, is timed twice first (once on a fresh data
// folder, once on a used one); a run that still ends before its kill moment came
// faster than either, and its length then bounds the moments that follow.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShortKills = 4;
#else
constexpr int kShortKills = 8;
#endif
constexpr int kTimedRuns = 2;
constexpr double kKillFraction = 0.8;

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

std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(KillRuns, NoStoredTotalEverGoesDownWhateverMomentARunIsKilledAt) {
  platform::TempFolder dataDir;
  std::mt19937 random(21);
  Totals before;
  ASSERT_TRUE(ReadTotals(dataDir.Path(), before));
  std::chrono::milliseconds shortestRun = std::chrono::milliseconds::max();
  for (int timed = 0; timed < kTimedRuns; ++timed) {
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(StartRobotRun(VELKOR_BINARY, dataDir.Path(), 0, timed), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    shortestRun = std::min(shortestRun, Since(start));
  }
  ASSERT_TRUE(ReadTotals(dataDir.Path(), before));
  const int kills = KillCount();
  int delivered = 0;
  int lost = 0;
  // Rounds go on until `kills` were delivered, with a bound so that runs that always
  // end first cannot loop for ever.
  for (int round = 0; delivered < kills && round < 2 * kills; ++round) {
    // Any level the save has unlocked, as the level list would let a player pick.
    const int level = std::uniform_int_distribution<int>(0, std::max(0, before.unlocked - 1))(random);
    const auto latest = static_cast<std::chrono::milliseconds::rep>(kKillFraction * shortestRun.count());
    const std::chrono::milliseconds killAt(std::uniform_int_distribution<decltype(latest)>(0, latest)(random));
    const auto start = std::chrono::steady_clock::now();
    const pid_t run = StartRobotRun(VELKOR_BINARY, dataDir.Path(), level, round);
    ASSERT_GT(run, 0);
    int status = 0;
    if (WaitForEnd(run, killAt, status)) {
      shortestRun = std::min(shortestRun, Since(start));
    } else {
      kill(run, SIGKILL);
      waitpid(run, &status, 0);
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++delivered;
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
  EXPECT_EQ(delivered, kills) << "the runs ended before their kill moments; the shortest took "
                              << shortestRun.count() << " ms";
}

}  // namespace
}  // namespace velkor::testing
