#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

class RunScore;
struct RunState;

// How a headless level run ended and where it stood then.
struct RunSummary {
  int level = 0;
  // "completed", "crashed", "fell" or "timeout".
  std::string_view result = "timeout";
  int score = 0;
  int timePlay = 0;
  // The stored coin total and the level's saved best score, after the run.
  int coins = 0;
  int bestScore = 0;
  int multiplier = 0;
  std::int64_t steps = 0;
};

// Once the run's end screen shows: "completed" after the finish, "crashed" or "fell"
// after a death (an obstacle switched the ship off, or it fell); before that "timeout".
std::string_view RunResult(const RunState& run);
// The game-over or the level-complete screen shows.
bool RunEnded(const RunState& run);

// The summary of the run of `level` after `steps` physics steps.
RunSummary SummarizeRun(const RunState& run, const RunScore& score, int level, std::int64_t steps);

// One JSON object on one line, keys in a fixed order:
// {"level": 0, "result": "completed", "score": 12, …, "steps": 4210}
std::string SummaryLine(const RunSummary& summary);

}  // namespace velkor
