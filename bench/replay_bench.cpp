// Recorded runs: recording a run in flight (its cost a step and its allocations), the
// size of a Level2 robot run's file, a seek across a whole replay and the ghost flown
// beside a run.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <stdexcept>

#include "allocation_counter.h"
#include "app/game_engine.h"
#include "app/headless_run.h"
#include "app/run_options.h"
#include "app/run_replay.h"
#include "bench_labels.h"
#include "app/level_start.h"
#include "core/run_state.h"
#include "flow/controller_roles.h"
#include "maps/track.h"
#include "platform/core/time.h"
#include "platform/input/input_recording.h"
#include "platform/storage/temp_folder.h"
#include "replay/ghost_race.h"
#include "replay/run_file.h"
#include "replay/run_files.h"
#include "replay/run_recording.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// The robot's run of each level in order from a fresh save, on one data folder: the
// last one's run file, and the folder with the ghosts the completions left.
struct RobotRuns {
  RobotRuns() {
    for (int level = 0; level < 3; ++level) {
      RunOptions options;
      options.contentDir = VELKOR_CONTENT_DIR;
      options.dataDir = dataDir.Path();
      options.level = level;
      options.play = true;
      options.autopilot = AutopilotMode::Full;
      HeadlessOptions headless;
      headless.recordFile = dataDir.Path() / "level.run";
      std::ostringstream out;
      std::ostringstream err;
      RunHeadless(options, headless, out, err);
    }
    level2 = ReadRunFile(dataDir.Path() / "level.run");
  }

  platform::TempFolder dataDir;
  RunFile level2;
};

const RobotRuns& Robot() {
  static const RobotRuns runs;
  return runs;
}

// A run of Level0 in flight, played from the menu 1.5 s before (so the ship is
// released and its run recorded), on a data folder holding the robot's ghosts. Every
// 2 s the ship is put back at the start, so it flies the road's first straight.
class RunInFlight {
 public:
  RunInFlight() {
    std::filesystem::copy(Robot().dataDir.Path() / "ghosts", dataDir_.Path() / "ghosts");
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir_.Path();
    game_ = GameEngine::Headless(options);
    game_->LoadScene({});
    Frames(1);
    LevelStart level(0, true);
    Frames(1);
    if (level.AfterFrame() != LevelStart::Status::Ready) throw std::runtime_error("Level0 cannot be played");
    Frames(90);
  }
  ControllerRoles roles() { return *CurrentControllerRoles(); }
  Vehicle& ship() { return *roles().run.playerControl; }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      if (++frames_ % 120 == 0) {
        const platform::Transform& start =
            roles().run.currentTrackControl->GetTrackStartingPosition()->transform();
        ship().transform().SetPosition(start.position());
        ship().transform().SetRotation(start.rotation());
      }
      game_->engine().Step(kFixedFrameSeconds);
    }
  }

 private:
  platform::TempFolder dataDir_;
  std::unique_ptr<GameEngine> game_;
  int frames_ = 0;
};

// What recording adds to one physics step of a run in flight: the frame's input
// appended as its changes (a pad's buttons flipping every third frame, as the robot's
// do), the step counted and the hull's pose after it kept. The run starts afresh
// (untimed) before its buffers' ten minutes are full.
void record_step_ns(benchmark::State& state) {
  RunInFlight run;
  RunRecording& recording = run.roles().runRecording;
  const Vehicle& ship = run.ship();
  platform::InputRecording input;
  input.Clear({"MobileLeftPad", "MobileRightPad"});
  input.Reserve(64 * 1024, 0);
  platform::InputRecording::Frame frame;
  long steps = 0;
  for (auto _ : state) {
    if (++steps % 20'000 == 0) {
      state.PauseTiming();
      recording.Begin({});
      input.Clear({"MobileLeftPad", "MobileRightPad"});
      state.ResumeTiming();
    }
    if (steps % 3 == 0) frame.buttons ^= 1u;
    input.Append(frame);
    recording.Step();
    recording.ShipStepped(ship);
  }
  benchmark::DoNotOptimize(input.frameCount());
}
BENCHMARK(record_step_ns)->Unit(benchmark::kNanosecond);

// The heap allocations of 600 steps of a run in flight with its recording, its
// first 20 s flown before (which grow every buffer of the run once).
void record_steps(benchmark::State& state) {
  for (auto _ : state) {
    RunInFlight run;
    run.Frames(1200);
    const std::int64_t from = run.roles().runRecording.steps();
    const long before = bench::AllocationCount();
    while (run.roles().runRecording.steps() < from + 600) run.Frames(1);
    state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
    if (!run.roles().runRecording.recorded()) state.SkipWithError("the run is not recorded");
  }
  state.SetLabel(bench::kCountersOnly);
}
BENCHMARK(record_steps)->Iterations(1)->Repetitions(3);

// The size of the run file of the robot's Level2 run (as --record writes it) per
// minute of the run's game time.
void run_file_bytes(benchmark::State& state) {
  const RunFile& run = Robot().level2;
  for (auto _ : state) {
    const double minutes = static_cast<double>(run.figures.steps) * platform::Time::FixedDeltaTime() / 60.0;
    state.counters["bytes_per_minute"] = static_cast<double>(EncodeRunFile(run, FlightKept::No).size()) / minutes;
  }
  state.SetLabel(bench::kCountersOnly);
}
BENCHMARK(run_file_bytes)->Iterations(1)->Repetitions(3);

// A replay of the robot's Level2 run (153 s) at its start, run to its last step
// without drawing, as the viewer seeks: the world started afresh is not timed.
void replay_seek_ms(benchmark::State& state) {
  const std::unique_ptr<RunReplay> replay = RunReplay::Headless(Robot().level2, VELKOR_CONTENT_DIR);
  const std::int64_t last = Robot().level2.figures.steps;
  for (auto _ : state) {
    state.PauseTiming();
    replay->Restart();
    state.ResumeTiming();
    while (replay->steps() < last && !replay->AtEnd()) replay->NextFrame(false);
  }
  if (replay->steps() != last) state.SkipWithError("the seek did not land on the last step");
}
BENCHMARK(replay_seek_ms)->Unit(benchmark::kMillisecond);

// What flying a ghost adds to a frame of a run in flight: its hull placed at its
// pose after the frame's step.
void ghost_frame_us(benchmark::State& state) {
  RunInFlight run;
  GhostRace& ghost = run.roles().ghostRace;
  if (ghost.ship() == nullptr) {
    state.SkipWithError("no ghost races");
    return;
  }
  std::int64_t step = 0;
  for (auto _ : state) ghost.Step(++step % 4000 + 1);
}
BENCHMARK(ghost_frame_us)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
