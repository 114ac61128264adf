/*
 * Keeps bests and unlocks in SaveData and shows a best on its label and outline. CheckNewHighScore
 * raises a flag that ShowBestScoreColour reads later, so the check comes before the colour and
 * ForgetNewHighScore only at the next run.
 */
#include "scoring/best_scores.h"

#include <fmt/format.h>

#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velkor {
namespace {

// All levels share the best time stored under map 0.
constexpr int kBestTimeMap = 0;
constexpr platform::Color kNewBestColor{0.93f, 0.22f, 0.2f, 1.0f};
constexpr platform::Color kBestColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// A level outside the saved list changes nothing, not even the label.
bool BestScores::CheckNewHighScore(int level, int score) {
  if (level < 0 || level >= SaveData::savedLevels().Count()) return false;
  SavedLevel& saved = SaveData::savedLevels()[level];
  const bool better = score > saved.bestScore;
  if (better) {
    newHighscore = true;
    saved.bestScore = score;
    if (newHighscoreRedOutline) newHighscoreRedOutline->gameObject().SetActive(true);
  }
  // The label is refreshed without a new best too, and then shows the standing one.
  if (highscoreText) highscoreText->text = fmt::format("{}", saved.bestScore);
  return better;
}

// Clears only the flag; the outline is hidden by its own call.
void BestScores::ForgetNewHighScore() { newHighscore = false; }

void BestScores::HideNewHighScoreOutline() {
  if (newHighscoreRedOutline) newHighscoreRedOutline->gameObject().SetActive(false);
}

void BestScores::ShowBestScoreColour() {
  if (highscoreText) highscoreText->color = newHighscore ? kNewBestColor : kBestColor;
}

int BestScores::UnlockNextLevel(int level) {
  const int levels = SaveData::savedLevels().Count();
  platform::Log::Info(fmt::format("unlock{}   {}", level, levels));
  // Levels count from 0: of 10 levels, level 9 is the last and returns -1.
  if (level + 1 >= levels) return -1;
  platform::Log::Info(fmt::format("unlock{}", level));
  const int next = level + 1;
  SaveData::UnlockLevel(next);
  SaveData::NewLevelNoti(next);
  return next;
}

int BestScores::RecordTime(int timePlay) {
  const int bestTime = SaveData::getTimePlay(kBestTimeMap);
  // A stored 0 means no time yet; without that test no first time could ever be lower.
  if (timePlay < bestTime || bestTime == 0) SaveData::SetTimePlay(kBestTimeMap, timePlay);
  return SaveData::getTimePlay(kBestTimeMap);
}

}  // namespace velkor
