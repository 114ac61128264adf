#include "app/headless_run.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <ostream>

#include "app/game_engine.h"
#include "app/level_start.h"
#include "app/run_errors.h"
#include "app/run_summary.h"
#include "app/run_trace.h"
#include "flow/vehicle_controller.h"
#include "platform/core/time.h"
#include "platform/storage/storage.h"

namespace velkor {
namespace {

constexpr int kRefused = 2;

int RunFrames(const RunOptions& options) {
  const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
  game->LoadScene({});
  for (int frame = 0; frame < options.frames; ++frame) game->engine().Step(kFixedFrameSeconds);
  return 0;
}

int RunLevel(const RunOptions& options, const HeadlessOptions& headless, std::ostream& out, std::ostream& err) {
  const int level = *options.level;
  if (const auto refusal = RefusalToPick(level, platform::ResolveDataFolder(options.dataDir)); refusal) {
    err << "velkor: " << *refusal << '\n';
    return kRefused;
  }
  std::unique_ptr<std::ostream> trace;
  if (!headless.traceFile.empty()) {
    auto file = std::make_unique<std::ofstream>(headless.traceFile, std::ios::binary | std::ios::trunc);
    if (!*file) {
      err << fmt::format("velkor: --trace {}: cannot write the file ({})\n", headless.traceFile.string(),
                         std::strerror(errno));
      return kRefused;
    }
    trace = std::move(file);
  }

  const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
  auto recorder = std::make_unique<RunTrace>(std::move(trace));
  const RunTrace& steps = *recorder;
  game->engine().AddSystem(std::move(recorder));
  game->LoadScene({});
  LevelStart start(*game, level, options.play);
  while (true) {
    game->engine().Step(kFixedFrameSeconds);
    if (start.AfterFrame() == LevelStart::Status::Failed) return kRefused;
    const VehicleController& controller = *VehicleController::instance;
    if (RunEnded(controller) || platform::Time::GameTime() >= headless.seconds) break;
  }
  out << SummaryLine(SummarizeRun(*VehicleController::instance, level, steps.steps())) << std::endl;
  return 0;
}

}  // namespace

int RunHeadless(const RunOptions& options, const HeadlessOptions& headless, std::ostream& out, std::ostream& err) {
  return RunReportingErrors(err, [&] { return options.level ? RunLevel(options, headless, out, err) : RunFrames(options); });
}

}  // namespace velkor
