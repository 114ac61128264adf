// The assembled game over long play: one robot run of Level0 inside a soak session,
// and the peak resident memory of the real program flying Level2 headless.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <string>

#include "bench_labels.h"
#include "platform/storage/temp_folder.h"
#include "support/robot_process.h"
#include "support/soak_session.h"

namespace velkor {
namespace {

// Run after run of Level0 in one session, as the soak plays them (no pauses or
// forced deaths, so every run is the robot's whole flight).
void soak_run_ms(benchmark::State& state) {
  platform::TempFolder dataDir;
  testing::SoakSession session(dataDir.Path(), 21, false);
  session.PlayRun(0);
  for (auto _ : state) session.PlayRun(0);
}
BENCHMARK(soak_run_ms)->Unit(benchmark::kMillisecond)->UseRealTime();

// `velkor --headless --autopilot --play --level N` on the data folder; the child's
// peak resident memory in kB, or -1 when it fails.
long RobotRunPeakKb(const std::string& dataDir, int level) {
  const pid_t child = testing::StartRobotRun(VELKOR_BINARY, dataDir, level, 0);
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// The counter is the peak resident memory of a robot run of Level2 in MB; Level0 and
// Level1 are flown first on the same data folder to unlock it.
void peak_rss_run(benchmark::State& state) {
  long peakKb = 0;
  for (auto _ : state) {
    platform::TempFolder dataDir;
    for (int level = 0; level <= 2; ++level) peakKb = RobotRunPeakKb(dataDir.Path().string(), level);
  }
  if (peakKb < 0) state.SkipWithError("a robot run failed");
  state.counters["mb"] = static_cast<double>(peakKb) / 1024.0;
  state.SetLabel(bench::kCountersOnly);
}
BENCHMARK(peak_rss_run)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace velkor
