/*
 * Rebuilds a recorded run in its own game and feeds it back frame by frame. Restart brings the
 * world to the moment of the recorded start and hands the input recording to the input system, and
 * NextFrame then advances by one recorded frame. Marks in the recording come back through OnMark,
 * which presses start or sets the controls. Restart has to come before the frames; the position
 * and the end are read from the input system, not counted here.
 */
#include "app/run_replay.h"

#include <fmt/format.h>

#include "app/level_start.h"
#include "flow/controller_roles.h"
#include "flow/recorded_start.h"
#include "input/control_reader.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/render/window.h"
#include "platform/scene/data_error.h"
#include "replay/run_marks.h"
#include "replay/run_progress.h"
#include "replay/run_recording.h"

namespace velkor {
namespace {

RunOptions OptionsOf(const RunFile& run, const std::filesystem::path& contentDir,
                     const std::filesystem::path& dataFolder) {
  RunOptions options;
  options.contentDir = contentDir;
  options.dataDir = dataFolder;
  options.seed = run.start.seed;
  return options;
}

}  // namespace

RunReplay::RunReplay(RunFile run) : run_(std::move(run)) {}

RunReplay::~RunReplay() = default;

std::unique_ptr<RunReplay> RunReplay::Headless(RunFile run, const std::filesystem::path& contentDir) {
  std::unique_ptr<RunReplay> replay(new RunReplay(std::move(run)));
  replay->game_ = GameEngine::Headless(OptionsOf(replay->run_, contentDir, replay->dataFolder_.Path()));
  return replay;
}

std::unique_ptr<RunReplay> RunReplay::Windowed(RunFile run, const std::filesystem::path& contentDir,
                                               const platform::WindowSettings& window) {
  std::unique_ptr<RunReplay> replay(new RunReplay(std::move(run)));
  replay->game_ = GameEngine::Windowed(OptionsOf(replay->run_, contentDir, replay->dataFolder_.Path()), window, {},
                                       GameEngine::WindowInput::Viewer);
  return replay;
}

void RunReplay::Restart() {
  // The first call uses the world the factory has just made; later calls renew it first, before
  // the progress is seeded.
  if (started_) game_->RenewWorld();
  started_ = true;
  const RunStart& start = run_.start;
  SeedProgress(start);
  game_->LoadScene({});
  LevelStart level(start.level, false);
  game_->engine().Step(kFixedFrameSeconds);
  if (level.AfterFrame() != LevelStart::Status::Ready) {
    throw platform::DataError(fmt::format("level {} of the run cannot be played", start.level));
  }
  // The clock goes back only after the loading step above, because that step moves time on by 1/60
  // s.
  platform::Time::Restore(start.clock);
  platform::Input& input = game_->input().input();
  input.StartReplay(run_.input, [this](std::uint32_t code) { OnMark(code); });
  const auto& marks = run_.input.marks();
  // A start mark at the head of frame 0 makes OnMark press during that frame, so pressing here as
  // well would start the run twice.
  const bool startsInItsFirstFrame =
      !marks.empty() && marks.front().frame == 0 && marks.front().code == RunMarks::kStart;
  if (!startsInItsFirstFrame) Press();
}

// What the run found as it started, then the press the run was started by.
void RunReplay::Press() {
  // Restored right before the press, so random numbers drawn while the level loaded do not shift
  // the run's sequence.
  platform::Random::Restore(run_.start.random);
  PressAsRecorded(run_.start);
}

void RunReplay::OnMark(std::uint32_t code) {
  if (code == RunMarks::kStart) {
    Press();
    return;
  }
  if (const std::optional<RunMarks::Controls> controls = RunMarks::ControlsOf(code)) {
    ControlReader& reader = CurrentControllerRoles()->controls;
    reader.controlScheme = controls->scheme;
    reader.controlType = controls->type;
  }
}

bool RunReplay::AtEnd() const { return game_->input().input().NextReplayFrame() == nullptr; }

std::int64_t RunReplay::frame() const { return game_->input().input().ReplayedFrames(); }

std::int64_t RunReplay::steps() const { return CurrentControllerRoles()->runRecording.steps(); }

void RunReplay::NextFrame(bool draw) {
  const platform::InputRecording::Frame* next = game_->input().input().NextReplayFrame();
  if (next == nullptr) return;
  // Set before the step, so the frame runs under the time scale it was recorded with.
  platform::Time::SetTimeScale(next->timeScale);
  if (draw) {
    game_->engine().Step(next->seconds);
  } else {
    game_->engine().Simulate(next->seconds);
  }
}

}  // namespace velkor
