// Runs the benchmarks linked into this program and prints one line per benchmark:
// "name median unit", the median over repetitions (9 unless the command line sets
// --benchmark_repetitions) of the time per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench_labels.h"
#include "platform/core/log.h"

namespace {

const char* UnitName(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return "ns";
    case benchmark::kMicrosecond: return "us";
    case benchmark::kMillisecond: return "ms";
    case benchmark::kSecond: return "s";
  }
  return "?";
}

class MedianReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A benchmark that gave up says why once, instead of leaving its line out.
      if (run.error_occurred) {
        if (run.repetition_index <= 0) {
          std::fprintf(stderr, "%s failed: %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
        }
        continue;
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
        continue;
      }
      const std::string& name = run.run_name.function_name;
      if (run.report_label != velkor::bench::kCountersOnly) {
        std::printf("%s %.3f %s\n", name.c_str(), run.GetAdjustedRealTime(), UnitName(run.time_unit));
      }
      // Counters are totals over the run, shown as such ("pool_spawn_recycle_allocations"),
      // or, averaged per iteration, times in the benchmark's unit ("render_track_frame_cpu_ms").
      const std::string stem = name.substr(0, name.rfind('_'));
      for (const auto& [counter, value] : run.counters) {
        if ((value.flags & benchmark::Counter::kAvgIterations) != 0) {
          std::printf("%s_%s_%s %.3f %s\n", stem.c_str(), counter.c_str(), UnitName(run.time_unit), value.value,
                      UnitName(run.time_unit));
        } else {
          std::printf("%s_%s %.0f count\n", stem.c_str(), counter.c_str(), value.value);
        }
      }
      std::fflush(stdout);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  velkor::platform::Log::SetConsoleEnabled(false);
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  const bool repetitionsGiven = std::any_of(args.begin(), args.end(), [](const char* arg) {
    return std::string_view(arg).starts_with("--benchmark_repetitions");
  });
  if (!repetitionsGiven) args.push_back(repetitions.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
