#include "app/headless_run.h"

#include <ostream>

#include "app/game_engine.h"
#include "platform/scene/data_error.h"
#include "platform/storage/storage_error.h"

namespace velkor {

int RunHeadless(const RunOptions& options, std::ostream& err) {
  constexpr float kFrameSeconds = 1.0f / 60.0f;
  try {
    const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
    game->LoadScene({});
    for (int frame = 0; frame < options.frames; ++frame) game->engine().Step(kFrameSeconds);
  } catch (const platform::DataError& error) {
    err << "velkor: " << error.what() << '\n';
    return 2;
  } catch (const platform::StorageError& error) {
    err << "velkor: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace velkor
