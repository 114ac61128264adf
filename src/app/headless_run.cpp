#include "app/headless_run.h"

#include <ostream>

#include "app/game_components.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/scene/data_error.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

namespace velkor {

int RunHeadless(const HeadlessOptions& options, std::ostream& err) {
  constexpr float kFrameSeconds = 1.0f / 60.0f;
  try {
    platform::Engine engine({.contentDir = options.contentDir});
    RegisterGameComponents(engine.world().registry());
    platform::Random::InitState(options.seed);
    const auto& scenes = engine.world().project().scenes();
    if (scenes.empty()) {
      err << "velkor: " << (options.contentDir / "project.json").string()
          << ": /scenes: expected at least one scene\n";
      return 2;
    }
    engine.world().scenes().LoadSceneNow(scenes.front());
    for (int frame = 0; frame < options.frames; ++frame) engine.Step(kFrameSeconds);
  } catch (const platform::DataError& error) {
    err << "velkor: " << error.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace velkor
