/*
 * Collects one run into a RunFile while the game plays it. Begin captures the start and opens the
 * input recording; Step counts physics steps, and that count stamps the checkpoints and the
 * finish, so Step has to come before them within a physics step. ShipStepped adds the hull's pose
 * and End closes the run. Outside a run, inRun_ turns these noting calls into no-ops; in a replay,
 * recorded_ is false and keeps out input, marks and poses.
 */
#include "replay/run_recording.h"

#include "core/game_names.h"
#include "persistence/save_data.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/services/application.h"
#include "replay/content_digest.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// Room kept for a run of ten minutes: its changes of input, its marks, its
// checkpoints and the hull's pose at each of its 30,000 steps.
constexpr std::size_t kInputBytes = 64 * 1024;
constexpr std::size_t kMarks = 256;
constexpr std::size_t kCheckpoints = 256;
// 600 seconds at 50 steps a second; a longer run makes the buffer grow.
constexpr std::size_t kPoses = 30'000;

}  // namespace

// The input system was handed file_.input in Begin, so recording into it has to stop before the
// member is gone, even when the run never reached End.
RunRecording::~RunRecording() { platform::Input::Current().StopRecording(file_.input); }

void RunRecording::Begin(RunStart start) {
  platform::Input& input = platform::Input::Current();
  file_.gameVersion = platform::Application::Version();
  file_.contentDigest = CurrentContentDigest();
  start.seed = platform::Random::Seed();
  start.coins = SaveData::NumCoins();
  start.hull = SaveData::ShipSellected();
  start.controlType = SaveData::gameState().typeControl;
  // A level outside the saved list counts as a best score of 0 instead of being indexed.
  start.bestScore = start.level >= 0 && start.level < SaveData::savedLevels().Count()
                        ? SaveData::savedLevels()[start.level].bestScore
                        : 0;
  // Pressed in the frame's input (a click), the replay presses at that point of the
  // frame, so it starts from the clock as the frame began.
  const bool inFrame = input.FrameInputPending();
  start.clock = inFrame ? platform::Time::StateAtFrameStart() : platform::Time::State();
  start.random = platform::Random::State();
  file_.start = start;
  file_.input.Reserve(kInputBytes, kMarks);
  file_.figures.checkpoints.reserve(kCheckpoints);
  file_.flight.reserve(kPoses);
  RunFigures& figures = file_.figures;
  figures.outcome = RunOutcome::Unfinished;
  figures.timePlay = 0;
  figures.score = 0;
  figures.steps = 0;
  figures.checkpoints.clear();
  figures.finishStep = 0;
  file_.flight.clear();
  // Emptied so that this run's first NoteControls only sets the baseline and marks nothing.
  noted_.reset();
  inRun_ = true;
  recorded_ = !input.Replaying();
  if (!recorded_) return;
  input.StartRecording(file_.input, VirtualButtons::All);
  if (inFrame) input.Mark(RunMarks::kStart);
}

void RunRecording::NoteControls(InputScheme scheme, ControlType type) {
  if (!inRun_) return;
  const RunMarks::Controls controls{scheme, type};
  if (noted_ && recorded_ && (noted_->scheme != scheme || noted_->type != type)) {
    platform::Input::Current().Mark(RunMarks::Encode(controls));
  }
  noted_ = controls;
}

void RunRecording::Step() {
  if (inRun_) ++file_.figures.steps;
}

void RunRecording::ShipStepped(const Vehicle& ship) {
  if (!inRun_ || !recorded_) return;
  // The roll object when the ship has one, else its TranModel; with neither, the step leaves no
  // pose.
  const platform::GameObject* hull = ship.rollObject ? ship.rollObject.Get() : ship.TranModel.Get();
  if (hull == nullptr) return;
  const platform::Transform& place = hull->transform();
  file_.flight.push_back({place.position(), place.rotation()});
}

void RunRecording::PassedCheckpoint() {
  if (inRun_) file_.figures.checkpoints.push_back(file_.figures.steps);
}

void RunRecording::CrossedFinish() {
  // The first crossing wins: a finish at step 1200 stays 1200 when the line is crossed again at
  // 1300.
  if (inRun_ && file_.figures.finishStep == 0) file_.figures.finishStep = file_.figures.steps;
}

void RunRecording::End(RunOutcome outcome, int timePlay, int score) {
  if (!inRun_) return;
  // Cleared first, so a second End returns early and the first outcome stands.
  inRun_ = false;
  file_.figures.outcome = outcome;
  file_.figures.timePlay = timePlay;
  file_.figures.score = score;
  platform::Input::Current().StopRecording(file_.input);
}

}  // namespace velkor
