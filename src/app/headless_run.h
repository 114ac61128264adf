#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/run_options.h"

namespace velkor {

// What a headless run of a level takes on top of the run options: the one place for
// the options of such a run (and of the drivers and recorders that join it later).
struct HeadlessOptions {
  // Game time after which a level run stops as "timeout" without --seconds.
  static constexpr double kDefaultLevelSeconds = 600.0;

  // --seconds: of a level run, the game time after which it stops as "timeout", or
  // as long on the player's clock with the game standing paused, so a session that
  // pauses and never resumes still ends; of a run without a level, the player's clock
  // it runs for (whole frames of 1/60 s).
  std::optional<double> seconds;
  // --trace: one CSV row per physics step; empty for none.
  std::filesystem::path traceFile;
  // --audio-out: the run's whole sound (music, effects, ship) as a 44.1 kHz stereo
  // 16-bit WAV file as long as the run's game time; empty for a silent run.
  std::filesystem::path audioOut;
  // --record: the run's file (a replay of it; docs/DATA.md, "Run files"), written
  // atomically once the run ends; empty for none.
  std::filesystem::path recordFile;
};

// Without a level: runs the project's first scene for options.frames frames of 1/60 s,
// or for `headless.seconds` of the player's clock.
// With options.level: picks the level, presses play when asked, and runs until the
// game-over or level-complete screen is shown or `headless.seconds` of game time (or of
// the player's clock while paused) have passed; then prints the run's summary as one
// JSON line on `out`. Returns the exit code; an error is one line on `err` (or the
// game's own error line in the log). A trace that could not be written whole fails
// the run (exit 1) in place of its summary.
int RunHeadless(const RunOptions& options, const HeadlessOptions& headless, std::ostream& out, std::ostream& err);

}  // namespace velkor
