#include "app/headless_run.h"

#include "app/game_engine.h"
#include "app/run_errors.h"

namespace velkor {

int RunHeadless(const RunOptions& options, std::ostream& err) {
  return RunReportingErrors(err, [&options] {
    const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
    game->LoadScene({});
    for (int frame = 0; frame < options.frames; ++frame) game->engine().Step(kFixedFrameSeconds);
    return 0;
  });
}

}  // namespace velkor
