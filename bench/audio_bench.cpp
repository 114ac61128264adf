// Audio: synthesising every clip and music track of data/audio, as at start-up.
#include <benchmark/benchmark.h>

#include "platform/audio/clip_library.h"

namespace {

void synth_all_clips_ms(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(velkor::platform::ClipLibrary::Load(VELKOR_BENCH_CONTENT_DIR "/audio"));
  }
}
BENCHMARK(synth_all_clips_ms)->Unit(benchmark::kMillisecond);

}  // namespace
