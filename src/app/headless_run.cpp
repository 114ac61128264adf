/*
 * Runs the game without a window at a fixed time step and turns the outcome into an exit code.
 * RunHeadless chooses between RunFrames, which steps the first scene for a set number of frames,
 * and RunLevel, which picks a level, steps until it ends or time runs out, then writes the trace,
 * the record and the summary. Both lock the data folder before they open an output file, add their
 * recorders before the scene loads, and close the sound recording after the last step.
 */
#include "app/headless_run.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "app/game_engine.h"
#include "app/level_start.h"
#include "app/run_errors.h"
#include "app/run_summary.h"
#include "app/run_trace.h"
#include "core/run_state.h"
#include "flow/controller_roles.h"
#include "platform/audio/audio_recording.h"
#include "platform/core/time.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_error.h"
#include "replay/run_recording.h"
#include "scoring/run_score.h"

namespace velkor {
namespace {

// Exit code for a run turned down before or at its start; results that cannot be written after the
// run give 1 instead.
constexpr int kRefused = 2;

// The refusal of an output file that cannot be written, for the option that names it.
std::string CannotWrite(std::string_view option, const std::filesystem::path& file, int error = errno) {
  // The default for error reads errno at the moment of the call, so a caller must report right
  // after the failed open. The trace fails later and passes the code it kept.
  return fmt::format("velkor: {} {}: cannot write the file ({})\n", option, file.string(), std::strerror(error));
}

platform::AudioSystem::Output AudioOutput(const HeadlessOptions& headless) {
  return headless.audioOut.empty() ? platform::AudioSystem::Output::Silent : platform::AudioSystem::Output::Loopback;
}

// With --audio-out, the recording of the run's sound, every clip ready from the first
// frame on; else nullptr.
platform::AudioRecording* RecordAudio(GameEngine& game, const HeadlessOptions& headless) {
  if (headless.audioOut.empty()) return nullptr;
  // Relies on the audio system that GameEngine::Headless adds, so the engine must be built before
  // this is called.
  platform::AudioSystem& audio = *platform::AudioSystem::Current();
  audio.WaitForClips();
  auto recording = std::make_unique<platform::AudioRecording>(audio, headless.audioOut);
  // The engine takes ownership below; this plain pointer lets the caller close the recording and
  // is valid while the engine keeps the system.
  platform::AudioRecording* recorder = recording.get();
  game.engine().AddSystem(std::move(recording));
  return recorder;
}

// Whether a file asked for by `option` can be written, without changing one that is
// there; if not, its refusal is on `err`.
bool Writable(std::string_view option, const std::filesystem::path& file, std::ostream& err) {
  // Append mode creates a missing file and keeps the bytes of an existing one, so an earlier
  // record survives until the new one replaces it at the end.
  if (file.empty() || std::ofstream(file, std::ios::binary | std::ios::app)) return true;
  err << CannotWrite(option, file);
  return false;
}

// The run's file for --record; a run still going is cut off as a timeout.
bool WriteRecord(const HeadlessOptions& headless, const ControllerRoles& controller, std::ostream& err) {
  if (headless.recordFile.empty()) return true;
  RunRecording& recording = controller.runRecording;
  if (recording.inRun()) recording.End(RunOutcome::Timeout, controller.run.timePlay, controller.runScore.currentScore);
  try {
    platform::ReplaceFileAtomically(headless.recordFile, EncodeRunFile(recording.file(), FlightKept::No));
    return true;
  } catch (const platform::StorageError& error) {
    err << fmt::format("velkor: --record {}: {}\n", headless.recordFile.string(), error.what());
    return false;
  }
}

// Whether the --audio-out file can be written; if not, its refusal is on `err`.
bool AudioOutWritable(const HeadlessOptions& headless, std::ostream& err) {
  // Unlike Writable, this empties an existing file, which is why it must come after the data
  // folder is locked.
  if (headless.audioOut.empty() || std::ofstream(headless.audioOut, std::ios::binary | std::ios::trunc)) return true;
  err << CannotWrite("--audio-out", headless.audioOut);
  return false;
}

int RunFrames(const RunOptions& options, const HeadlessOptions& headless, std::ostream& err) {
  // A folder in use by another game is refused before any output file is touched.
  platform::Storage::Lock(platform::ResolveDataFolder(options.dataDir));
  if (!AudioOutWritable(headless, err)) return kRefused;
  // Rounds up to whole frames, less a small margin for rounding error: 0.51 s is 30.6 frames and
  // runs 31, while 0.5 s stays at 30 even if the division gives slightly more than 30.
  const int frames =
      headless.seconds ? static_cast<int>(std::ceil(*headless.seconds / kFixedFrameSeconds - 1e-3)) : options.frames;
  const std::unique_ptr<GameEngine> game = GameEngine::Headless(options, AudioOutput(headless));
  platform::AudioRecording* recording = RecordAudio(*game, headless);
  game->LoadScene({});
  for (int frame = 0; frame < frames; ++frame) game->engine().Step(kFixedFrameSeconds);
  if (recording != nullptr) recording->Close();
  return 0;
}

int RunLevel(const RunOptions& options, const HeadlessOptions& headless, std::ostream& out, std::ostream& err) {
  const int level = *options.level;
  const std::filesystem::path folder = platform::ResolveDataFolder(options.dataDir);
  // Checked before the lock and the output files, so a refused level leaves earlier output as it
  // was.
  if (const auto refusal = RefusalToPick(level, folder); refusal) {
    err << "velkor: " << *refusal << '\n';
    return kRefused;
  }
  platform::Storage::Lock(folder);
  // Stays null without --trace. RunTrace is added all the same, because the summary needs its step
  // count.
  std::unique_ptr<std::ostream> trace;
  if (!headless.traceFile.empty()) {
    auto file = std::make_unique<std::ofstream>(headless.traceFile, std::ios::binary | std::ios::trunc);
    if (!*file) {
      err << CannotWrite("--trace", headless.traceFile);
      return kRefused;
    }
    trace = std::move(file);
  }
  if (!AudioOutWritable(headless, err) || !Writable("--record", headless.recordFile, err)) return kRefused;

  const double seconds = headless.seconds.value_or(HeadlessOptions::kDefaultLevelSeconds);
  const std::unique_ptr<GameEngine> game = GameEngine::Headless(options, AudioOutput(headless));
  auto recorder = std::make_unique<RunTrace>(std::move(trace));
  RunTrace& steps = *recorder;
  game->engine().AddSystem(std::move(recorder));
  platform::AudioRecording* recording = RecordAudio(*game, headless);
  game->LoadScene({});
  // Must follow LoadScene, since the constructor looks for the VehicleController of the first
  // scene.
  LevelStart start(level, options.play);
  double pausedSeconds = 0.0;  // of the player's clock, in frames where game time stood
  while (true) {
    game->engine().Step(kFixedFrameSeconds);
    if (start.AfterFrame() == LevelStart::Status::Failed) return kRefused;
    if (platform::Time::DeltaTime() == 0.0f) pausedSeconds += kFixedFrameSeconds;
    // Game time stands still in a pause, so the paused clock has its own limit. It is never reset:
    // with 600 s, about 36000 paused frames end the run, even when spread over several pauses.
    if (RunEnded(CurrentControllerRoles()->run) || platform::Time::GameTime() >= seconds || pausedSeconds >= seconds) {
      break;
    }
  }
  if (recording != nullptr) recording->Close();
  // The trace is finished first and the summary printed last, so no summary appears when the trace
  // or the record could not be written.
  if (const int failure = steps.Finish(); failure != 0) {
    err << CannotWrite("--trace", headless.traceFile, failure);
    return 1;
  }
  const ControllerRoles controller = *CurrentControllerRoles();
  if (!WriteRecord(headless, controller, err)) return 1;
  out << SummaryLine(SummarizeRun(controller.run, controller.runScore, level, steps.steps())) << std::endl;
  return 0;
}

}  // namespace

int RunHeadless(const RunOptions& options, const HeadlessOptions& headless, std::ostream& out, std::ostream& err) {
  return RunReportingErrors(err, [&] {
    // Tests whether a level was given, not its value, so level 0 takes the level path.
    return options.level ? RunLevel(options, headless, out, err) : RunFrames(options, headless, err);
  });
}

}  // namespace velkor
