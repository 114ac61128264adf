#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/run_options.h"

namespace CLI {
class App;
}

namespace velkor {

struct WindowOptions {
  struct Size {
    int width;
    int height;
  };
  std::string viewScene;              // --view: this scene with a free camera
  std::filesystem::path screenshot;   // --screenshot: the last frame as PNG
  bool fullscreen = false;
  std::optional<Size> size;           // --size WIDTHxHEIGHT, in window pixels
};

// Adds --view, --screenshot, --fullscreen and --size to the command line.
void AddWindowOptions(CLI::App& app, WindowOptions& options);

// Plays in a window: the first scene of the project, or the viewed scene with a free
// camera; with common.level, that level picked behind the main menu (and its Play
// button pressed with common.play), a locked or unknown level refused. The window
// opens as the last session left it (window_memory.h) unless the options say
// otherwise, and is remembered as it stands when the game ends. With a frame
// count it stops after that many frames of 1/60 s, saving the last one when a
// screenshot is asked for. Returns the exit code; errors are one line (no display,
// driver, bad data, a level refused or not playable, an unusable or busy data folder:
// 2; a screenshot not written: 1).
int RunWindow(const WindowOptions& options, const RunOptions& common, std::ostream& err);

}  // namespace velkor
