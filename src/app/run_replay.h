#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/game_engine.h"
#include "platform/storage/temp_folder.h"
#include "replay/run_file.h"

namespace velkor {

namespace platform {
struct WindowSettings;
}  // namespace platform

// A recorded run played again from its start. The game runs on a data folder of the
// replay's own (a fresh temp folder, never the player's), seeded with the saved
// progress the run read; its level is picked as --level picks it, and at the moment
// of the press its start is restored (the clock, the random source, the controls as
// they stood, the way it was started), then every recorded frame runs with the input
// the game read in it. Going back starts the world afresh and runs the frames again.
class RunReplay {
 public:
  // A game for the run, headless or in a window; Restart starts it. Throws what a
  // game start throws.
  static std::unique_ptr<RunReplay> Headless(RunFile run, const std::filesystem::path& contentDir);
  static std::unique_ptr<RunReplay> Windowed(RunFile run, const std::filesystem::path& contentDir,
                                             const platform::WindowSettings& window);
  ~RunReplay();
  RunReplay(const RunReplay&) = delete;
  RunReplay& operator=(const RunReplay&) = delete;

  GameEngine& game() { return *game_; }
  const RunFile& run() const { return run_; }

  // The run from its start: the level loaded and the start pressed (or due in the first
  // recorded frame). A later call starts a fresh world. Throws DataError when the
  // level cannot be played.
  void Restart();
  bool AtEnd() const;
  // The recorded frames run so far, and the physics steps of the run in them.
  std::int64_t frame() const;
  std::int64_t steps() const;
  // Runs the next recorded frame, drawn (a frame of the window) or only simulated.
  void NextFrame(bool draw);

 private:
  explicit RunReplay(RunFile run);
  void Press();
  void OnMark(std::uint32_t code);

  RunFile run_;
  // The replay's own data folder: made before the game and removed after it.
  platform::TempFolder dataFolder_;
  std::unique_ptr<GameEngine> game_;
  bool started_ = false;
};

}  // namespace velkor
