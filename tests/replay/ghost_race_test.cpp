#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/run_trace.h"
#include "flow/controller_roles.h"
#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/engine/engine_system.h"
#include "platform/scene/game_object.h"
#include "platform/services/application.h"
#include "platform/storage/atomic_file.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "replay/content_digest.h"
#include "replay/ghost_race.h"
#include "replay/run_files.h"
#include "replay/run_recording.h"
#include "support/controller_fixture.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

// Along level 0's road, more than the ship flies in one physics step.
constexpr float kOneStepOfProgress = 0.002f;

// Each physics step of a run: whether the ghost stands where its flight had it after
// the same step, whether its tick on the progress bar shows where the bar's fill ends (within a step),
// and the split label as it shows.
class GhostWatch final : public platform::EngineSystem {
 public:
  explicit GhostWatch(std::vector<FlightPose> flight) : flight_(std::move(flight)) {}

  void AfterFixedStep() override {
    const std::optional<ControllerRoles> roles = CurrentControllerRoles();
    if (!roles || !roles->runRecording.inRun()) return;
    const std::int64_t step = roles->runRecording.steps();
    if (const platform::GameObject* ship = roles->ghostRace.ship(); ship != nullptr && step >= 1) {
      ++stepsFlown;
      const FlightPose& pose = flight_[static_cast<std::size_t>(std::min<std::int64_t>(step, std::ssize(flight_))) - 1];
      // A rotation set is kept of unit length: it may differ from the pose's in its last bit.
      if (ship->transform().position() == pose.position &&
          std::abs(glm::dot(ship->transform().rotation(), pose.rotation)) > 1.0f - 1e-6f) {
        ++stepsOnItsFlight;
      }
    }
    const platform::RectTransform& tick = *roles->runHud.progressGhostTick;
    if (tick.gameObject().activeSelf()) {
      ++stepsTickShown;
      // The bar's fill is read before the step's flight, the ghost placed after it.
      const float fill = roles->runHud.progressBar->fillAmount();
      if (tick.anchorMin.x == tick.anchorMax.x && std::abs(tick.anchorMin.x - fill) < kOneStepOfProgress) {
        ++stepsTickAtFill;
      }
    }
    const platform::Text& split = *roles->ghostRace.txtGhostSplit;
    const bool shown = split.gameObject().activeSelf();
    if (shown && !splitShown_) splits.push_back({split.text, split.color, 0});
    if (shown) ++splits.back().steps;
    splitShown_ = shown;
  }

  // A split as the HUD showed it, and for how many steps.
  struct Split {
    std::string text;
    platform::Color color;
    int steps;
  };

  int stepsFlown = 0;
  int stepsOnItsFlight = 0;
  int stepsTickShown = 0;
  int stepsTickAtFill = 0;
  std::vector<Split> splits;

 private:
  std::vector<FlightPose> flight_;
  bool splitShown_ = false;
};

// Level 0 as the robot completes it from a fresh save, kept as the ghost of a data
// folder made once for all the tests.
class GhostRaceTest : public ControllerTest {
 protected:
  static void SetUpTestSuite() {
    robotFolder_ = std::make_unique<platform::TempFolder>();
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = robotFolder_->Path();
    options.level = 0;
    options.play = true;
    options.autopilot = AutopilotMode::Full;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHeadless(options, {}, out, err), 0) << err.str();
  }
  static void TearDownTestSuite() { robotFolder_.reset(); }

  // The robot's ghost in this test's data folder, changed by `change` when given.
  void KeepRobotGhost(const std::function<void(RunFile&)>& change = {}) {
    fs::create_directories(dataDir() / "ghosts");
    RunFile ghost = ReadRunFile(robotFolder_->Path() / "ghosts" / "Level0.run");
    if (change) change(ghost);
    platform::ReplaceFileAtomically(dataDir() / "ghosts" / "Level0.run", EncodeRunFile(ghost));
  }

  // Level 0 flown by the robot from a coin total of 0, ghosts shown or not, watched
  // by `watch` when given; the run's trace.
  std::string FlyLevel0(bool ghostsShown, std::unique_ptr<platform::EngineSystem> watch = nullptr) {
    GameStart start;
    start.autopilot = AutopilotMode::Full;
    Start(start);
    if (watch) game().engine().AddSystem(std::move(watch));
    SaveData::NumCoins(0);
    SaveData::GhostsShown(ghostsShown);
    auto stream = std::make_unique<std::ostringstream>();
    const std::ostringstream& trace = *stream;
    game().engine().AddSystem(std::make_unique<RunTrace>(std::move(stream)));
    PickLevel(0);
    Click("Play");
    for (int frame = 0; frame < 200 * 60 && !run().endScreenShown; ++frame) StepFrames(1);
    EXPECT_EQ(run().phase, RunPhase::Completed);
    return trace.str();
  }

  static inline std::unique_ptr<platform::TempFolder> robotFolder_;
};

// The ghost flies its recorded flight step for step and touches nothing of the run:
// the robot's run against its own last run as a ghost is, byte for byte, the run with
// ghosts turned off. Flying where the ship flies, its tick on the progress bar stays
// where the bar's fill ends; without a ghost there is no tick.
TEST_F(GhostRaceTest, ARunRacedAgainstItsGhostIsTheRunWithoutIt) {
  KeepRobotGhost();
  auto watch = std::make_unique<GhostWatch>(ReadRunFile(dataDir() / "ghosts" / "Level0.run").flight);
  const GhostWatch& watched = *watch;
  const std::string raced = FlyLevel0(true, std::move(watch));
  EXPECT_GT(watched.stepsFlown, 4000);
  EXPECT_EQ(watched.stepsOnItsFlight, watched.stepsFlown);
  EXPECT_GT(watched.stepsTickShown, 4000);
  EXPECT_EQ(watched.stepsTickAtFill, watched.stepsTickShown);

  auto unraced = std::make_unique<GhostWatch>(std::vector<FlightPose>{});
  const GhostWatch& watchedUnraced = *unraced;
  EXPECT_EQ(FlyLevel0(false, std::move(unraced)), raced);
  EXPECT_EQ(watchedUnraced.stepsTickShown, 0);
}

// At each checkpoint the HUD shows, for two seconds, how far ahead (green, minus) or
// behind (red, plus) of the ghost the run is; the complete screen the difference at
// the finish. The ghost here passed its first checkpoint 62 steps later than the
// robot does, its second 50 earlier and the finish 10 later.
TEST_F(GhostRaceTest, TheHudShowsTheSplitsAndTheCompleteScreenTheFinish) {
  std::vector<std::int64_t> robot;
  std::int64_t robotFinish = 0;
  KeepRobotGhost([&](RunFile& ghost) {
    robot = ghost.figures.checkpoints;
    robotFinish = ghost.figures.finishStep;
    ghost.figures.checkpoints[0] += 62;
    ghost.figures.checkpoints[1] -= 50;
    ghost.figures.finishStep += 10;
  });
  ASSERT_GE(robot.size(), 3u);
  auto watch = std::make_unique<GhostWatch>(ReadRunFile(dataDir() / "ghosts" / "Level0.run").flight);
  const GhostWatch& watched = *watch;
  FlyLevel0(true, std::move(watch));
  ASSERT_EQ(watched.splits.size(), robot.size());
  struct Shown {
    const char* text;
    bool green;
    bool red;
  };
  const Shown shown[] = {{"\u22121.24", true, false}, {"+1.00", false, true}, {"0.00", false, false}};
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(i);
    const GhostWatch::Split& split = watched.splits[i];
    EXPECT_EQ(split.text, shown[i].text);
    EXPECT_EQ(split.color.g > split.color.r + 0.3f, shown[i].green);
    EXPECT_EQ(split.color.r > split.color.g + 0.3f, shown[i].red);
    // Two seconds: 100 steps, give or take the frame in which the label goes.
    EXPECT_NEAR(split.steps, 100, 1);
  }
  const platform::Text& finish = *CurrentControllerRoles()->ghostRace.txtGhostFinish;
  EXPECT_TRUE(finish.gameObject().activeInHierarchy());
  EXPECT_EQ(finish.text, "GHOST \u22120.20");
  EXPECT_EQ(finish.color.g > finish.color.r, true);
}

// A ghost that does not match the game any more, or is damaged, is set aside with one
// warning and never raced; one that cannot be read at all is left where it is.
TEST_F(GhostRaceTest, AGhostThatNoLongerMatchesIsSetAsideNotRaced) {
  const auto changed = [this](const std::function<void(RunFile&)>& change) {
    return [this, change] { KeepRobotGhost(change); };
  };
  struct Case {
    const char* what;
    std::function<void()> place;
    const char* why;
    bool setAside;
  };
  const std::vector<Case> cases = {
      {"other content", changed([](RunFile& ghost) { ++ghost.contentDigest; }), "recorded with other content", true},
      {"another game version", changed([](RunFile& ghost) { ghost.gameVersion = "0.0.1"; }),
       "recorded by game version 0.0.1", true},
      {"a run of another level", changed([](RunFile& ghost) { ghost.start.level = 1; }), "a run of level 1", true},
      {"a run without its flight", changed([](RunFile& ghost) { ghost.flight.clear(); }),
       "no completed run with its flight", true},
      {"damaged",
       [this] {
         KeepRobotGhost();
         std::fstream file(dataDir() / "ghosts" / "Level0.run", std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(200);
         file.put('\x7f');
       },
       "damaged: its checksum does not match its bytes", true},
      {"a folder in its place", [this] { fs::create_directories(dataDir() / "ghosts" / "Level0.run"); },
       "cannot read it (Is a directory)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(dataDir() / "ghosts", ignored);
    c.place();
    Start();
    PickLevel(0);
    Click("Play");
    EXPECT_EQ(CurrentControllerRoles()->ghostRace.ship(), nullptr);
    const fs::path ghost = dataDir() / "ghosts" / "Level0.run";
    const fs::path aside = dataDir() / "ghosts" / "Level0.run.bad";
    EXPECT_EQ(fs::exists(aside), c.setAside);
    EXPECT_EQ(fs::exists(ghost), !c.setAside);
    int warnings = 0;
    for (const platform::LogEntry& entry : Log()) {
      if (entry.level == platform::LogLevel::Warning && entry.text.find(c.why) != std::string::npos &&
          entry.text.find(ghost.string()) != std::string::npos) {
        ++warnings;
      }
    }
    EXPECT_EQ(warnings, 1);
  }
}

// The level's ghost is its best completion: a slower one leaves it, a quicker one
// takes its place; the last run is always the last completed.
TEST_F(GhostRaceTest, TheBestCompletionIsKeptAsTheGhost) {
  Start();
  const auto completion = [](int timePlay, std::int64_t finishStep) {
    RunFile run;
    run.gameVersion = platform::Application::Version();
    run.contentDigest = CurrentContentDigest();
    run.figures = {.outcome = RunOutcome::Completed, .timePlay = timePlay, .steps = finishStep + 150,
                   .finishStep = finishStep};
    run.flight.resize(static_cast<std::size_t>(finishStep));
    return run;
  };
  struct Case {
    int timePlay;
    std::int64_t finishStep;
    bool becomesTheGhost;
  };
  for (const Case& c : {Case{95, 4700, true}, Case{96, 4650, false}, Case{95, 4690, true}, Case{95, 4690, false},
                        Case{93, 4800, true}}) {
    SCOPED_TRACE(c.finishStep);
    EXPECT_EQ(KeepCompletedRun(completion(c.timePlay, c.finishStep)), c.becomesTheGhost);
    EXPECT_EQ(ReadRunFile(LastRunFile(0)).figures.finishStep, c.finishStep);
    EXPECT_TRUE(ReadRunFile(LastRunFile(0)).flight.empty());
  }
  EXPECT_EQ(ReadRunFile(GhostFile(0)).figures.finishStep, 4800);
}

// The settings panel's switch turns ghosts off; the choice is stored, so a next start
// races none.
TEST_F(GhostRaceTest, TheSettingsSwitchTurnsGhostsOffForGood) {
  KeepRobotGhost();
  Start();
  PickLevel(0);
  Click("Settings");
  StepFrames(2);
  Click("Ghosts");
  EXPECT_FALSE(SaveData::GhostsShown());
  Start();
  PickLevel(0);
  EXPECT_FALSE(SaveData::GhostsShown());
  Click("Play");
  EXPECT_EQ(CurrentControllerRoles()->ghostRace.ship(), nullptr);
  EXPECT_TRUE(fs::exists(dataDir() / "ghosts" / "Level0.run"));
}

}  // namespace
}  // namespace velkor::testing
