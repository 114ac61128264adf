#pragma once

#include <filesystem>
#include <optional>

#include "replay/run_file.h"

namespace velkor {

// The data folder's run files, a pair for each level: runs/Level<N>.run, the level's
// last completed run, and ghosts/Level<N>.run, its best completion with its flight.
std::filesystem::path LastRunFile(int level);
std::filesystem::path GhostFile(int level);

// The level's ghost, when one is kept that this game can race: a completion of the
// level with its flight, made by this game version with this content. Any other file
// in its place (damaged, stale, no ghost) is set aside as ghosts/Level<N>.run.bad
// with one warning line, and never raced; one that cannot be read at all is left as
// it is, with one warning.
std::optional<RunFile> LoadGhost(int level);

// Keeps a completed run as its level's last run and, when it beats the ghost kept (or
// none is), as the level's ghost. Each file is written atomically; a write that fails
// is one error line. Returns whether the run became the ghost.
bool KeepCompletedRun(const RunFile& run);

}  // namespace velkor
