#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/run_options.h"
#include "app/window_run.h"

namespace velkor {

// `velkor replay FILE`: a run file played again, in the viewer's window or headless.
struct ReplayCommand {
  std::filesystem::path file;
  bool headless = false;
  // Headless: one CSV row per physics step, as the recording run's --trace wrote them.
  std::filesystem::path traceFile;
  // The viewer opens at this many seconds into the run, paused.
  std::optional<double> at;
};

// Adds the "replay" subcommand to the program's command line; returns it.
CLI::App* AddReplayCommand(CLI::App& app, ReplayCommand& command);

// Headless: prints the run's summary line, as the recording run did, and exits 0. A run
// file that cannot be read, is damaged, or comes from another game version, other
// content or a newer format is refused with one line and exit code 2.
int RunReplayCommand(const ReplayCommand& command, const RunOptions& options, const WindowOptions& window,
                     std::ostream& out, std::ostream& err);

}  // namespace velkor
