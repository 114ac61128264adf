/*
 * Keeps two run files for each level in the data folder and decides which run is the level's
 * ghost. KeepCompletedRun writes the last run without its flight, then asks LoadGhost for the
 * present ghost and replaces it only when there is none to race or the new run beats it. LoadGhost
 * sorts what it finds into raceable, unusable (moved aside) and unreadable (left in place). A
 * StorageError from writing or moving a file ends here as a log line and does not reach the
 * caller.
 */
#include "replay/run_files.h"

#include <system_error>

#include <fmt/format.h>

#include "core/game_names.h"
#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_error.h"
#include "replay/content_digest.h"

namespace velkor {
namespace {

std::filesystem::path LevelFile(const char* folder, int level) {
  return platform::Storage::Folder() / folder / (Scenes::Level(level) + ".run");
}

// Why a file that reads as a run file is not a ghost this game can race.
std::optional<std::string> NotRaceable(const RunFile& file, int level) {
  if (const auto mismatch = MismatchOf(file, platform::Application::Version(), CurrentContentDigest())) {
    return mismatch;
  }
  // The level stored in the file counts, not the file's name: a run of level 3 copied to level 5's
  // place is refused.
  if (file.start.level != level) return fmt::format("a run of level {}", file.start.level);
  if (file.figures.outcome != RunOutcome::Completed || file.flight.empty()) return "no completed run with its flight";
  return std::nullopt;
}

void SetAsideGhost(const std::filesystem::path& file, const std::string& why) {
  try {
    const std::filesystem::path aside = platform::SetAside(file);
    platform::Log::Warning(fmt::format("ghost {}: {}; kept as {} and not raced", file.string(), why, aside.string()));
  } catch (const platform::StorageError& error) {
    platform::Log::Warning(fmt::format("ghost {}: {}; not raced ({})", file.string(), why, error.what()));
  }
}

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  // The error code keeps this from throwing; a folder that is still missing shows up as a failure
  // of the write below.
  std::filesystem::create_directories(file.parent_path(), error);
  try {
    platform::ReplaceFileAtomically(file, bytes);
  } catch (const platform::StorageError& failure) {
    platform::Log::Error(fmt::format("run not kept: {}", failure.what()));
  }
}

}  // namespace

std::filesystem::path LastRunFile(int level) { return LevelFile("runs", level); }

std::filesystem::path GhostFile(int level) { return LevelFile("ghosts", level); }

std::optional<RunFile> LoadGhost(int level) {
  const std::filesystem::path file = GhostFile(level);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  try {
    RunFile ghost = ReadRunFile(file);
    if (const auto why = NotRaceable(ghost, level)) {
      SetAsideGhost(file, *why);
      return std::nullopt;
    }
    return ghost;
  } catch (const RunFileUnreadable& unreadable) {
    // Caught ahead of its base class RunFileError, whose handler would move the file aside though
    // nothing is known of its bytes.
    platform::Log::Warning(fmt::format("ghost {}: {}; not raced", file.string(), unreadable.what()));
    return std::nullopt;
  } catch (const RunFileError& damage) {
    SetAsideGhost(file, damage.what());
    return std::nullopt;
  }
}

bool KeepCompletedRun(const RunFile& run) {
  const int level = run.start.level;
  Write(LastRunFile(level), EncodeRunFile(run, FlightKept::No));
  // Loaded before the new ghost is written, so an unusable file is moved aside before its name is
  // taken.
  const std::optional<RunFile> ghost = LoadGhost(level);
  if (ghost && !BetterRun(run.figures, ghost->figures)) return false;
  Write(GhostFile(level), EncodeRunFile(run, FlightKept::Yes));
  return true;
}

}  // namespace velkor
