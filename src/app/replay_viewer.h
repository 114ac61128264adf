#pragma once

#include <optional>
#include <ostream>

#include "app/run_options.h"
#include "app/window_run.h"
#include "replay/run_file.h"

namespace velkor {

// The replay viewer: the run played again in a window with its HUD, under a bar with
// the play state and speed, the time and step and a timeline to click; keys and
// gamepad (project.json's "replayInput", docs/CONTROLS.md) play and pause, step one
// physics step either way, seek 5 s, change the speed (0.25× … 4×) and switch between
// the chase camera and a free one. `at` opens it paused that many seconds into the
// run. With options.frames it stops after that many frames of 1/60 s, saving the last
// to window.screenshot when one is asked for. Returns the exit code.
int ViewReplay(RunFile run, const RunOptions& options, const WindowOptions& window, std::optional<double> at,
               std::ostream& err);

}  // namespace velkor
