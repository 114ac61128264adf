/*
 * Plays a recorded run again by simulating it anew, either headless or in the viewer.
 * RunReplayCommand reads the file and refuses one of another version, content or an unknown level
 * before any game is built, then passes ownership of the run to one of the two ways. The headless
 * way runs every frame in a tight loop, optionally traces the steps, and prints one summary line.
 */
#include "app/replay_command.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/replay_viewer.h"
#include "app/run_errors.h"
#include "app/run_replay.h"
#include "app/run_summary.h"
#include "app/run_trace.h"
#include "flow/controller_roles.h"
#include "persistence/save_data.h"
#include "platform/core/folder_digest.h"
#include "platform/services/application.h"

namespace velkor {
namespace {

// Exit code for input turned down before the replay starts; a trace that fails during the run
// gives 1 instead.
constexpr int kRefused = 2;

int ReplayHeadless(const ReplayCommand& command, RunFile run, const RunOptions& options, std::ostream& out,
                   std::ostream& err) {
  // Stays null without --trace. The RunTrace is added all the same, because the summary takes its
  // step count from it.
  std::unique_ptr<std::ostream> trace;
  if (!command.traceFile.empty()) {
    auto file = std::make_unique<std::ofstream>(command.traceFile, std::ios::binary | std::ios::trunc);
    if (!*file) {
      err << fmt::format("velkor: --trace {}: cannot write the file ({})\n", command.traceFile.string(),
                         std::strerror(errno));
      return kRefused;
    }
    trace = std::move(file);
  }
  // Copied now, since the next line moves the run away.
  const int level = run.start.level;
  const std::unique_ptr<RunReplay> replay = RunReplay::Headless(std::move(run), options.contentDir);
  auto recorder = std::make_unique<RunTrace>(std::move(trace));
  // The engine takes over the recorder, so this reference is the way back to it after the run. The
  // recorder is added before Restart so that it is in place for the first step.
  RunTrace& steps = *recorder;
  replay->game().engine().AddSystem(std::move(recorder));
  replay->Restart();
  while (!replay->AtEnd()) replay->NextFrame(true);
  // Finish returns 0 or an errno value. It is checked before the summary, so a run whose trace
  // could not be written prints no summary line.
  if (const int failure = steps.Finish(); failure != 0) {
    err << fmt::format("velkor: --trace {}: cannot write the file ({})\n", command.traceFile.string(),
                       std::strerror(failure));
    return 1;
  }
  // The run and score come from the game just simulated, not from the figures stored in the file.
  const ControllerRoles controller = *CurrentControllerRoles();
  out << SummaryLine(SummarizeRun(controller.run, controller.runScore, level, steps.steps())) << std::endl;
  return 0;
}

}  // namespace

CLI::App* AddReplayCommand(CLI::App& app, ReplayCommand& command) {
  CLI::App* replay = app.add_subcommand("replay", "Play a run file again: in the viewer's window, or headless");
  replay->add_option("file", command.file, "The run file (a level's run or ghost, or --record's)")->required();
  CLI::Option* headless = replay->add_flag("--headless", command.headless, "Without a window: re-simulate the run");
  replay->add_option("--trace", command.traceFile, "Headless: one CSV row per physics step")
      ->type_name("FILE")
      ->needs(headless);
  replay->add_option("--at", command.at, "The viewer opens this many seconds into the run, paused")
      ->type_name("S")
      ->check(CLI::Range(0.0, 86400.0))
      ->excludes(headless);
  // Lets options of the main command follow the subcommand, as in "velkor replay FILE --content
  // DIR".
  replay->fallthrough();
  return replay;
}

int RunReplayCommand(const ReplayCommand& command, const RunOptions& options, const WindowOptions& window,
                     std::ostream& out, std::ostream& err) {
  RunFile run;
  try {
    run = ReadRunFile(command.file);
  } catch (const RunFileError& refusal) {
    err << fmt::format("velkor: replay {}: {}\n", command.file.string(), refusal.what());
    return kRefused;
  }
  // The same inputs under other code or data could lead to a different run, so the version and the
  // digest of the content folder must both match.
  if (const auto mismatch =
          MismatchOf(run, platform::Application::Version(), platform::FolderDigest(options.contentDir))) {
    err << fmt::format("velkor: replay {}: {}\n", command.file.string(), *mismatch);
    return kRefused;
  }
  if (!SaveData::IsLevelExist(run.start.level)) {
    err << fmt::format("velkor: replay {}: a run of level {}, which the game has not\n", command.file.string(),
                       run.start.level);
    return kRefused;
  }
  return RunReportingErrors(err, [&] {
    // Only one branch runs, so the run is moved once.
    if (command.headless) return ReplayHeadless(command, std::move(run), options, out, err);
    return ViewReplay(std::move(run), options, window, command.at, err);
  });
}

}  // namespace velkor
