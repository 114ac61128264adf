#pragma once

#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

// The levels' best scores, the best time and the unlocks a completion brings, kept in
// the saved progress, and how the game-over screen shows a best.
class BestScores {
 public:
  // The last run that ended in death beat the level's best.
  bool newHighscore = false;
  platform::Ref<platform::Text> highscoreText;
  platform::Ref<platform::Image> newHighscoreRedOutline;
  // The scene's new-best marker object.
  platform::Ref<platform::GameObject> newhighScore;

  template <class V>
  void Fields(V& v) {
    v("newHighscore", newHighscore);
    v("highscoreText", highscoreText);
    v("newHighscoreRedOutline", newHighscoreRedOutline);
    v("newhighScore", newhighScore);
  }

  // A death's score against the level's best: only a strictly better one is a new
  // best, kept in memory (the death writes the file) and outlined in red. Returns
  // whether it was one.
  bool CheckNewHighScore(int level, int score);
  // A run starts: no new best yet, and the outline goes.
  void ForgetNewHighScore();
  void HideNewHighScoreOutline();
  // The best-score label reads red after a run that set a new best, white otherwise.
  void ShowBestScoreColour();

  // A completion of `level` unlocks the next level and marks it new; returns that
  // level, or −1 when `level` is the last.
  int UnlockNextLevel(int level);
  // One best time for every level, stored under map 0: a completion in a shorter
  // time (or the first one) replaces it. Returns the best time now stored.
  int RecordTime(int timePlay);
};

}  // namespace velkor
