// Audio: synthesising every clip and music track of data/audio, as the audio worker
// does from start-up on.
#include <benchmark/benchmark.h>

#include "platform/audio/clip_library.h"

namespace {

void synth_all_clips_ms(benchmark::State& state) {
  for (auto _ : state) {
    velkor::platform::ClipLibrary clips = velkor::platform::ClipLibrary::Load(VELKOR_BENCH_CONTENT_DIR "/audio");
    clips.SynthesiseAll();
    benchmark::DoNotOptimize(clips);
  }
}
BENCHMARK(synth_all_clips_ms)->Unit(benchmark::kMillisecond);

}  // namespace
