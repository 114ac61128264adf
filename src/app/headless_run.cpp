#include "app/headless_run.h"

#include "app/game_engine.h"
#include "app/run_errors.h"

namespace velkor {

int RunHeadless(const RunOptions& options, std::ostream& err) {
  constexpr float kFrameSeconds = 1.0f / 60.0f;
  return RunReportingErrors(err, [&options] {
    const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
    game->LoadScene({});
    for (int frame = 0; frame < options.frames; ++frame) game->engine().Step(kFrameSeconds);
    return 0;
  });
}

}  // namespace velkor
