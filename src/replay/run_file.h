#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_recording.h"

namespace velkor {

// What a run starts from, besides the content and the game: the level, the seed, the
// saved progress it reads, how it was started, the controls and the clock and random
// source as they stood. A replay starts the level again from exactly this.
struct RunStart {
  std::int32_t level = 0;
  std::uint64_t seed = 0;
  // The saved progress the run reads: the coin total (the trace shows it), the
  // selected hull, the control type and the level's best score.
  std::int32_t coins = 0;
  std::int32_t hull = 0;
  std::int32_t controlType = 0;
  std::int32_t bestScore = 0;
  // A ship made at the starting marker (a restart or replay from an end screen), not
  // the level's idle ship moved there; whether the run starts the level's music.
  bool freshShip = false;
  bool levelFirstStarted = true;
  // The controls as the run found them: a restart carries the last run's reading over.
  State state = State::MainMenu;
  float horizontalInput = 0.0f;
  float superTurnInput = 0.0f;
  bool driftInput = false;
  bool rollInput = false;
  bool canRoll = false;
  bool inputDisabled = false;
  // Seconds of inverted steering still to come from a direction changer (0: none).
  float inversionLeft = 0.0f;
  platform::ClockState clock;
  platform::RandomState random{};

  bool operator==(const RunStart&) const = default;
};

enum class RunOutcome : std::uint8_t { Unfinished, Completed, Crashed, Fell, Timeout };

struct RunFigures {
  RunOutcome outcome = RunOutcome::Unfinished;
  std::int32_t timePlay = 0;
  std::int32_t score = 0;
  // Physics steps from the start to the end of the recording.
  std::int64_t steps = 0;
  // The step of the run in which each checkpoint was passed, and the finish (0: never).
  std::vector<std::int64_t> checkpoints;
  std::int64_t finishStep = 0;

  bool operator==(const RunFigures&) const = default;
};

// Where the ship's hull was after a physics step of the run.
struct FlightPose {
  platform::Vector3 position{0.0f};
  platform::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool operator==(const FlightPose&) const = default;
};

// A recorded run: who made it (the game's version, the content's digest), its start,
// the input of each of its frames, how it ended and, for a level's ghost, its flight
// (the hull's pose after each step). The format is in docs/DATA.md ("Run files").
struct RunFile {
  static constexpr std::uint16_t kFormat = 1;

  std::string gameVersion;
  std::uint64_t contentDigest = 0;
  RunStart start;
  platform::InputRecording input;
  RunFigures figures;
  std::vector<FlightPose> flight;
};

// The bytes are no run file this game can use; the message says why in a few words
// ("damaged: cut short at byte 90", "written by a newer game (format 2)").
class RunFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file could not be read at all (no access, a folder in its place, an I/O
// error): nothing is known of its bytes.
class RunFileUnreadable : public RunFileError {
 public:
  using RunFileError::RunFileError;
};

// Whether a run file keeps the flight (a ghost does; a replay needs none).
enum class FlightKept { No, Yes };

std::vector<std::uint8_t> EncodeRunFile(const RunFile& file, FlightKept flight = FlightKept::Yes);
// Checks the magic, the format, the checksum and every value. Throws RunFileError.
RunFile DecodeRunFile(std::span<const std::uint8_t> bytes);
// Throws RunFileError, RunFileUnreadable when the file cannot be read.
RunFile ReadRunFile(const std::filesystem::path& path);

// Why a run file made by another game or with other content cannot be replayed on
// this one; nullopt when it can.
std::optional<std::string> MismatchOf(const RunFile& file, std::string_view gameVersion, std::uint64_t contentDigest);

// Whether `run` is a better completion of its level than `best`: a shorter timePlay,
// then fewer steps to the finish.
bool BetterRun(const RunFigures& run, const RunFigures& best);

}  // namespace velkor
