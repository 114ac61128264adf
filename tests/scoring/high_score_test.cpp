#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "ads/advert_manager.h"
#include "audio/sfx_manager.h"
#include "platform/ui/image.h"
#include "scoring/scoring_fixture.h"
#include "ui/level.h"

namespace velkor::testing {
namespace {

// The menu's level list and its new-level indicator, as the controller built them.
class HighScoreTest : public ScoringTest {
 protected:
  LEVEL& Entry(int id) const { return *menu().levelUIList.at(id); }
  bool RedOutlineShown() const { return bests().newHighscoreRedOutline->gameObject().activeSelf(); }
};

// A death records only a strictly better score: it is kept, shown on the level's
// entry and on the game-over screen, and outlined in red until the next run starts.
TEST_F(HighScoreTest, OnlyAStrictlyBetterScoreIsANewBest) {
  struct Case {
    int best;
    int score;
    bool newBest;
  };
  const Case cases[] = {{10, 10, false}, {10, 11, true}, {10, 3, false}, {0, 0, false}, {0, 1, true}};
  StartRun(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("best {} score {}", c.best, c.score));
    SaveData::savedLevels()[0].bestScore = c.best;
    Entry(0).bestScoreText->text = fmt::format("BEST: {}", c.best);
    ReleaseAndHoldShip();
    EXPECT_FALSE(bests().newHighscore);
    score().currentScore = c.score;  // as the run's awards leave it
    Die();
    const int best = std::max(c.best, c.score);
    EXPECT_EQ(bests().newHighscore, c.newBest);
    EXPECT_EQ(RedOutlineShown(), c.newBest);
    EXPECT_EQ(TextOf(bests().highscoreText), std::to_string(best));
    EXPECT_EQ(TextOf(Entry(0).bestScoreText), fmt::format("BEST: {}", best));
    EXPECT_EQ(SavedFile().levels[0].bestScore, best);

    Call("OnClick_Restart");
    EXPECT_FALSE(RedOutlineShown());
  }
}

// However the next run starts after a death (Restart or Replay on the game-over
// screen, or Home and then Play), it scores from 0, on screen too, and its own death
// weighs only its own points.
TEST_F(HighScoreTest, TheRunAfterADeathScoresFromZero) {
  struct Case {
    const char* button;
    bool thenPlay;
  };
  const Case cases[] = {{"Restart", false}, {"Replay", false}, {"Home", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    StartRun(0);
    AdvertManager::Instance()->interstitial.reset();  // no advert comes first
    ReleaseAndHoldShip();
    score().Score(5);
    Die();
    StepSeconds(0.5f);
    ratePrompt().gameObject().SetActive(false);
    Click(c.button);
    if (c.thenPlay) Click("Play");
    EXPECT_EQ(score().currentScore, 0);
    EXPECT_EQ(TextOf(score().scoreText), "0");

    ReleaseAndHoldShip();
    score().Score(6);
    Die();
    EXPECT_EQ(score().currentScore, 6);
    EXPECT_EQ(SavedFile().levels[0].bestScore, 6);
  }
}

// A completed run keeps the level's best score, whatever it scored.
TEST_F(HighScoreTest, CompletionNeverChangesTheBest) {
  StartRun(0);
  SaveData::savedLevels()[0].bestScore = 10;
  Entry(0).SetLevelBestScore(10);
  ReleaseAndHoldShip();
  score().currentScore = 50;
  ship().playerWin = true;
  events().OnCompleteLevel();
  EXPECT_EQ(SaveData::savedLevels()[0].bestScore, 10);
  EXPECT_EQ(SavedFile().levels[0].bestScore, 10);
  EXPECT_FALSE(bests().newHighscore);
  EXPECT_FALSE(RedOutlineShown());
  EXPECT_EQ(TextOf(Entry(0).bestScoreText), "BEST: 10");
}

// A fresh install marks the first level new until it is picked. Completing a level
// shows the menu's indicator, the successor's badge and the unlock sound, again when
// the successor was unlocked already; the last level has no successor and shows nothing.
TEST_F(HighScoreTest, CompletionMarksTheNextLevelNew) {
  Start();
  EXPECT_EQ(SaveData::NewLevelNoti(), 0);
  EXPECT_TRUE(Entry(0).newLevelNotification->activeSelf());
  StartRun(0);
  EXPECT_EQ(SaveData::NewLevelNoti(), -1);
  EXPECT_FALSE(Entry(0).newLevelNotification->activeSelf());
  ReleaseAndHoldShip();
  struct Case {
    int level;
    bool announced;
  };
  const Case cases[] = {{0, true}, {0, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    menu().newLevelNotification->SetActive(false);
    for (int id = 0; id < 3; ++id) Entry(id).newLevelNotification->SetActive(false);
    sfx().levelUnlockedSFX->Stop();
    run().currentLevel = c.level;
    events().OnCompleteLevel();
    EXPECT_EQ(menu().newLevelNotification->activeSelf(), c.announced);
    EXPECT_EQ(sfx().levelUnlockedSFX->isPlaying(), c.announced);
    for (int id = 0; id < 3; ++id) {
      EXPECT_EQ(Entry(id).newLevelNotification->activeSelf(), c.announced && id == c.level + 1) << id;
    }
  }
  EXPECT_EQ(SaveData::NewLevelNoti(), 1);
  EXPECT_TRUE(SavedFile().levels[1].isUnlocked);
}

}  // namespace
}  // namespace velkor::testing
