#pragma once

#include <cstdint>
#include <optional>

#include "core/definitions.h"
#include "replay/run_file.h"
#include "replay/run_marks.h"

namespace velkor {

class Vehicle;

// A run as it is recorded: its start (filled in from the game's state at the press),
// the input of each of its frames through the engine's input recording, the steps
// of its checkpoints and finish, and the hull's flight. One per controller; its
// buffers get room for ten minutes at the first run and keep it, so recording a run
// in flight allocates nothing.
// In a replay nothing is recorded, but the steps are still counted.
class RunRecording {
 public:
  RunRecording() = default;
  // A copy (a template's controller made live) records nothing of the original's.
  RunRecording(const RunRecording&) = default;
  RunRecording& operator=(const RunRecording&) = default;
  ~RunRecording();

  // At the press of a run: `start` holds what the controller knows (how the run was
  // started, the controls as they stood); the level, seed, saved progress, clock and
  // random source are taken here.
  void Begin(RunStart start);
  // The controls' scheme and type, after every change; the first after Begin is
  // where they stand at the start, every later change is marked.
  void NoteControls(InputScheme scheme, ControlType type);
  // Every physics step of a run, before the ship flies it.
  void Step();
  // The ship has flown the step: its hull's pose.
  void ShipStepped(const Vehicle& ship);
  void PassedCheckpoint();
  void CrossedFinish();
  // The end screen shows (or a headless run stops): the recording ends.
  void End(RunOutcome outcome, int timePlay, int score);

  bool inRun() const { return inRun_; }
  // Whether the run's input is being recorded (not in a replay).
  bool recorded() const { return recorded_; }
  std::int64_t steps() const { return file_.figures.steps; }
  // The run as recorded so far; whole once it has ended.
  const RunFile& file() const { return file_; }

 private:
  RunFile file_;
  bool inRun_ = false;
  bool recorded_ = false;
  std::optional<RunMarks::Controls> noted_;
};

}  // namespace velkor
