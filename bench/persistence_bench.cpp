// Save file and preferences: encoding, loading, the atomic save, one setter, one getter.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"

namespace {

using velkor::SaveData;

// A data folder of the benchmark's own, with a first-start save in it, removed at exit,
// and the world whose game session holds the progress in memory.
struct BenchFolder {
  BenchFolder() : world({VELKOR_CONTENT_DIR}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkor-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    velkor::platform::Storage::Open(path);
    SaveData::CheckSaveAvailability();
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  velkor::platform::World world;
  std::filesystem::path path;
};

// The first benchmark to call this makes the folder and later ones share it, so each also works
// when run alone through a filter.
const BenchFolder& Folder() {
  static const BenchFolder folder;
  return folder;
}

void save_encode_us(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    benchmark::DoNotOptimize(velkor::EncodeLevelList(SaveData::savedLevels()));
    benchmark::DoNotOptimize(velkor::EncodeGameState(SaveData::gameState()));
  }
}
BENCHMARK(save_encode_us)->Unit(benchmark::kMicrosecond);

void save_load_us(benchmark::State& state) {
  // The path is built once, so an iteration times only reading the file.
  const std::filesystem::path file = Folder().path / "save.dat";
  for (auto _ : state) {
    benchmark::DoNotOptimize(velkor::ReadSaveFile(file));
  }
}
BENCHMARK(save_load_us)->Unit(benchmark::kMicrosecond);

void save_atomic_write_us(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    SaveData::Save();
  }
}
BENCHMARK(save_atomic_write_us)->Unit(benchmark::kMicrosecond);

void pref_set_us(benchmark::State& state) {
  Folder();
  int coins = 0;
  for (auto _ : state) {
    // The amount rises with each iteration, so no write repeats the value before it.
    SaveData::NumCoins(++coins);
  }
}
BENCHMARK(pref_set_us)->Unit(benchmark::kMicrosecond);

void pref_get_ns(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveData::NumCoins());
  }
}
BENCHMARK(pref_get_ns)->Unit(benchmark::kNanosecond);

}  // namespace
