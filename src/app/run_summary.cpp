/*
 * Judges from the controller's screens how a run stands, and turns the result into one line of
 * JSON. RunEnded is polled after each frame, and SummarizeRun copies the final figures while the
 * scene is still alive.
 */
#include "app/run_summary.h"

#include <fmt/format.h>

#include "flow/vehicle_controller.h"
#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// An unset reference counts as not shown.
bool Shown(const platform::Ref<platform::GameObject>& group) { return group && group->activeInHierarchy(); }

}  // namespace

// Completion is tested first, so it wins if both screens are up.
std::string_view RunResult(const VehicleController& controller) {
  if (Shown(controller.CompleteUI)) return "completed";
  if (Shown(controller.levelDeathUI)) {
    // An obstacle switches the ship off; a fall leaves it on.
    const bool shipOn = controller.playerControl && controller.playerControl->gameObject().activeSelf();
    return shipOn ? "fell" : "crashed";
  }
  return "timeout";
}

// While neither screen shows the result reads "timeout", so here it means still running.
bool RunEnded(const VehicleController& controller) { return RunResult(controller) != "timeout"; }

RunSummary SummarizeRun(const VehicleController& controller, int level, std::int64_t steps) {
  RunSummary summary;
  summary.level = level;
  summary.result = RunResult(controller);
  summary.score = controller.currentScore;
  summary.timePlay = controller.timePlay;
  summary.coins = SaveData::NumCoins();
  // A level beyond the saved list gets 0: with 3 saved levels, level 3 does.
  summary.bestScore = level < SaveData::savedLevels.Count() ? SaveData::savedLevels[level].bestScore : 0;
  summary.multiplier = controller.currScoreMultiple;
  summary.steps = steps;
  return summary;
}

std::string SummaryLine(const RunSummary& summary) {
  // Doubled braces print as single ones. Nothing is escaped, which suffices for the four fixed
  // result words.
  return fmt::format(
      "{{\"level\": {}, \"result\": \"{}\", \"score\": {}, \"timePlay\": {}, \"coins\": {}, \"bestScore\": {}, "
      "\"multiplier\": {}, \"steps\": {}}}",
      summary.level, summary.result, summary.score, summary.timePlay, summary.coins, summary.bestScore,
      summary.multiplier, summary.steps);
}

}  // namespace velkor
