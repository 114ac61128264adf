/*
 * Condenses a run into one record and prints it as a JSON line. The result word comes from the run
 * state, the score and multiplier from the run's score, and the coins and best score from the save
 * data.
 */
#include "app/run_summary.h"

#include <fmt/format.h>

#include "core/run_state.h"
#include "persistence/save_data.h"
#include "scoring/run_score.h"

namespace velkor {

std::string_view RunResult(const RunState& run) {
  // Tested first: a run already in the Completed phase still counts as "timeout" until its end
  // screen shows.
  if (!run.endScreenShown) return "timeout";
  if (run.phase == RunPhase::Completed) return "completed";
  return run.wrecked ? "crashed" : "fell";
}

bool RunEnded(const RunState& run) { return run.endScreenShown; }

RunSummary SummarizeRun(const RunState& run, const RunScore& score, int level, std::int64_t steps) {
  RunSummary summary;
  summary.level = level;
  summary.result = RunResult(run);
  summary.score = score.currentScore;
  summary.timePlay = run.timePlay;
  summary.coins = SaveData::NumCoins();
  // A level past the saved list has best score 0: with 5 saved levels, level 5 is not looked up.
  summary.bestScore = level < SaveData::savedLevels().Count() ? SaveData::savedLevels()[level].bestScore : 0;
  summary.multiplier = score.currScoreMultiple;
  summary.steps = steps;
  return summary;
}

std::string SummaryLine(const RunSummary& summary) {
  return fmt::format(
      "{{\"level\": {}, \"result\": \"{}\", \"score\": {}, \"timePlay\": {}, \"coins\": {}, \"bestScore\": {}, "
      "\"multiplier\": {}, \"steps\": {}}}",
      summary.level, summary.result, summary.score, summary.timePlay, summary.coins, summary.bestScore,
      summary.multiplier, summary.steps);
}

}  // namespace velkor
