// Placing a level's layout at a run start: Level2's map loaded again and again with
// the start-up pools of the first scene warm, so every copy comes from its pool.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_engine.h"
#include "maps/map.h"
#include "maps/map_manager.h"
#include "maps/prefab_cache.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace velkor {
namespace {

void map_load_us(benchmark::State& state) {
  RunOptions options;
  options.contentDir = VELKOR_CONTENT_DIR;
  const auto temp = std::filesystem::temp_directory_path() / "velkor_bench_maps";
  options.dataDir = temp;
  const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
  game->LoadScene("");
  game->engine().Step(kFixedFrameSeconds);
  game->LoadScene("Level2");
  game->engine().Step(kFixedFrameSeconds);
  Map& map = *MapManager::Instance()->curMap;
  const platform::TemplateRef cache = platform::Resources::Get().LoadTemplate("PrefabCache");
  map.prefabs = platform::Instantiate(*cache).GetComponent<PrefabCache>();
  map.LoadMap();
  for (auto _ : state) map.LoadMap();
  std::filesystem::remove_all(temp);
}
BENCHMARK(map_load_us)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
