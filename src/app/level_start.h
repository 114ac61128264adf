#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velkor {

// Why the command line may not pick `level`, as one line; nullopt when it may. A level
// outside the level table or one the saved progress keeps locked is refused, and so is
// any level but 0 when the save file cannot be read at all (its line says why). The
// save file is only read: with none yet, or a damaged one, only level 0 is open, as it
// will be once the game has started.
std::optional<std::string> RefusalToPick(int level, const std::filesystem::path& dataFolder);

// Picks a level as the level list does (stored as the active level, its scene loaded
// behind the main menu) and, when asked, plays it as the main menu's Play button does
// as soon as the level's idle ship stands.
class LevelStart {
 public:
  enum class Status { Loading, Ready, Failed };

  // Picks at once: the level's scene loads at the end of the next frame.
  LevelStart(int level, bool play);

  // After each frame. Failed when the level could not be loaded or played, which the
  // game has already reported as one error line.
  Status AfterFrame();

 private:
  int level_;
  bool play_;
  Status status_ = Status::Loading;
};

}  // namespace velkor
