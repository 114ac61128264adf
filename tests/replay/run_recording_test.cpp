#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_replay.h"
#include "app/run_trace.h"
#include "core/run_state.h"
#include "flow/controller_roles.h"
#include "input/control_reader.h"
#include "replay/run_marks.h"
#include "replay/run_recording.h"
#include "support/game_fixture.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

// The trace's rows without their step numbers, which count from each program's start.
std::vector<std::string> RowsWithoutSteps(const std::string& trace) {
  std::vector<std::string> rows;
  std::istringstream in(trace);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) rows.push_back(line.substr(line.find(',')));
  return rows;
}

// A run and the trace rows of the session that played it, taken between two frames.
struct Taken {
  RunFile run;
  std::vector<std::string> rows;
};

// A player's session in one program, as a window plays it: the level picked and Play
// clicked in the frame's input, steering, drifting, a pause in which the control type
// is switched to tilting, tilted steering that runs the ship off the road, then a
// restart from the game-over screen, whose run starts with what the last one left.
class SessionReplayTest : public GameFixture {
 protected:
  void SetUp() override {
    const fs::path session = scratch_.Path() / "session.json";
    std::ofstream(session) << R"({"entries": [
      {"time": 0.3, "click": "Ocean"},
      {"time": 1.0, "click": "Play"},
      {"time": 2.5, "buttons": ["MobileRightPad"]},
      {"time": 3.0, "buttons": []},
      {"time": 3.4, "buttons": ["Drift", "MobileLeftPad", "SuperTurnInput"]},
      {"time": 3.9, "buttons": []},
      {"time": 4.5, "click": "Pause"},
      {"time": 5.0, "click": "ControlType"},
      {"time": 5.5, "click": "Resume"},
      {"time": 5.5, "buttons": ["SuperTurnInput"], "acceleration": [0.35, 0, -0.94]}
    ]})";
    GameStart start;
    start.inputFile = session;
    Start(start);
    auto stream = std::make_unique<std::ostringstream>();
    trace_ = stream.get();
    game().engine().AddSystem(std::make_unique<RunTrace>(std::move(stream)));
  }

  Taken Take() {
    const ControllerRoles roles = *CurrentControllerRoles();
    return {roles.runRecording.file(), RowsWithoutSteps(trace_->str())};
  }

  // The run replayed in a program of its own, its frames drawn or, as the viewer runs
  // them, only simulated; then started again in a renewed world, as the viewer goes
  // back, and replayed once more: the trace's rows of both.
  static std::vector<std::string> Replayed(const RunFile& run, bool drawn) {
    std::unique_ptr<RunReplay> replay =
        RunReplay::Headless(DecodeRunFile(EncodeRunFile(run, FlightKept::No)), GameContent());
    auto stream = std::make_unique<std::ostringstream>();
    const std::ostringstream& rows = *stream;
    replay->game().engine().AddSystem(std::make_unique<RunTrace>(std::move(stream)));
    for (int pass = 0; pass < 2; ++pass) {
      replay->Restart();
      while (!replay->AtEnd()) replay->NextFrame(drawn);
    }
    return RowsWithoutSteps(rows.str());
  }

  static void ExpectReplayedAsPlayed(const Taken& taken, bool drawn) {
    const std::vector<std::string> replayed = Replayed(taken.run, drawn);
    const std::size_t steps = replayed.size() / 2;
    ASSERT_GT(steps, 100u);
    ASSERT_EQ(replayed.size(), 2 * steps);
    ASSERT_LE(steps, taken.rows.size());
    const std::vector<std::string> played(taken.rows.end() - static_cast<std::ptrdiff_t>(steps), taken.rows.end());
    for (std::size_t row = 0; row < replayed.size(); ++row) {
      ASSERT_EQ(replayed[row], played[row % steps]) << "pass " << row / steps + 1 << ", step " << row % steps + 1;
    }
  }

  platform::TempFolder scratch_;
  std::ostringstream* trace_ = nullptr;
};

// Each run of the session, replayed from its file alone, flies step for step as it was
// played, whether the replay draws its frames or not and when it starts again.
TEST_F(SessionReplayTest, EachRunOfASessionReplaysStepForStep) {
  StepSeconds(7.0f);
  const ControllerRoles roles = *CurrentControllerRoles();
  ASSERT_EQ(roles.run.phase, RunPhase::Flying);
  ASSERT_EQ(roles.controls.controlType, ControlType::ByAcceloromet);
  const Taken first = Take();
  EXPECT_FALSE(first.run.start.freshShip);
  const auto& marks = first.run.input.marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0], (platform::InputRecording::Mark{0, RunMarks::kStart}));
  const std::optional<RunMarks::Controls> tilting = RunMarks::ControlsOf(marks[1].code);
  ASSERT_TRUE(tilting.has_value());
  EXPECT_EQ(tilting->type, ControlType::ByAcceloromet);

  for (int frame = 0; frame < 1200 && !roles.run.endScreenShown; ++frame) StepFrames(1);
  ASSERT_TRUE(roles.run.endScreenShown);
  Click("Restart");
  StepSeconds(4.0f);
  const Taken second = Take();
  EXPECT_TRUE(second.run.start.freshShip);
  EXPECT_EQ(second.run.start.state, State::InGame);
  EXPECT_NE(second.run.start.superTurnInput, 0.0f);
  Stop();

  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "simulated");
    ExpectReplayedAsPlayed(first, drawn);
    ExpectReplayedAsPlayed(second, drawn);
  }
}

}  // namespace
}  // namespace velkor::testing
