/*
 * Converts a recorded run to bytes and back, and compares runs. A file is a fixed header with a
 * checksum, then a body of version, content digest, start, input, figures and flight, with no
 * field names or tags: each Write function and its Read partner must handle the same fields in the
 * same order and widths. Reading trusts no value: it checks the header and checksum first, then
 * the range of nearly every field. Failures inside the body start as ByteReadError and leave
 * DecodeRunFile as RunFileError.
 */
#include "replay/run_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/byte_codec.h"
#include "platform/core/file_read.h"

namespace velkor {
namespace {

using platform::ByteReadError;
using platform::ByteReader;
using platform::ByteWriter;

constexpr std::string_view kMagic = "VELKORUN";
// The magic, the format and the checksum of the bytes after them.
constexpr std::size_t kHeaderBytes = 8 + 2 + 8;
// 64 MiB, the most ReadRunFile will load into memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxVersionText = 64;
constexpr std::uint64_t kMaxLevel = 1000;
constexpr std::uint64_t kMaxCheckpoints = 100'000;
// Seconds a run may last and run for in its clock: a day of game time, a year of a
// session's.
constexpr double kMaxClockSeconds = 365.0 * 86'400.0;
constexpr float kMaxPlace = 1'000'000.0f;
// A pose is its place and its rotation, seven 32-bit floats.
constexpr std::size_t kPoseBytes = 7 * 4;

// Flags of the start, one bit each.
enum StartFlag : std::uint8_t {
  kFreshShip = 1 << 0,
  kLevelFirstStarted = 1 << 1,
  kDriftInput = 1 << 2,
  kRollInput = 1 << 3,
  kCanRoll = 1 << 4,
  kInputDisabled = 1 << 5,
};
// The six bits in use, 0x3f. A new flag must widen this mask too, or ReadStart refuses files that
// set it.
constexpr std::uint8_t kStartFlags = (1 << 6) - 1;

std::uint8_t Flag(bool on, StartFlag flag) { return on ? flag : 0; }

float Finite(ByteReader& in, float bound, std::string_view what) {
  const std::size_t at = in.offset();
  const float value = in.F32();
  // Written as a negated "within" test because every comparison with NaN is false: NaN fails here
  // along with the infinities, where "greater than bound" would let it through. The offset is
  // taken before the read, so the message points at the value's first byte.
  if (!(std::abs(value) <= bound)) {
    throw ByteReadError(fmt::format("{} {} at byte {} (expected within ±{})", what, value, at, bound));
  }
  return value;
}

double Seconds(ByteReader& in, std::string_view what) {
  const std::size_t at = in.offset();
  const double value = in.F64();
  // Negated for the same reason as in Finite, so NaN is refused too.
  if (!(value >= 0.0 && value <= kMaxClockSeconds)) {
    throw ByteReadError(fmt::format("{} {} at byte {} (expected 0 … {})", what, value, at, kMaxClockSeconds));
  }
  return value;
}

std::int32_t Int32(ByteReader& in, std::string_view what) {
  const std::size_t at = in.offset();
  const std::int64_t value = in.SignedVarint();
  if (value < INT32_MIN || value > INT32_MAX) throw ByteReadError(fmt::format("{} {} at byte {}", what, value, at));
  return static_cast<std::int32_t>(value);
}

// ReadStart takes these fields back in exactly this order. The lists in the loops are part of the
// format: swapping two entries of the same type would still decode, but into the wrong fields.
void WriteStart(ByteWriter& out, const RunStart& start) {
  out.Varint(static_cast<std::uint64_t>(start.level));
  out.U64(start.seed);
  for (const std::int32_t value : {start.coins, start.hull, start.controlType, start.bestScore}) {
    out.SignedVarint(value);
  }
  out.U8(Flag(start.freshShip, kFreshShip) | Flag(start.levelFirstStarted, kLevelFirstStarted) |
         Flag(start.driftInput, kDriftInput) | Flag(start.rollInput, kRollInput) | Flag(start.canRoll, kCanRoll) |
         Flag(start.inputDisabled, kInputDisabled));
  out.U8(static_cast<std::uint8_t>(start.state));
  out.F32(start.horizontalInput);
  out.F32(start.superTurnInput);
  out.F32(start.inversionLeft);
  const platform::ClockState& clock = start.clock;
  for (const double seconds : {clock.gameTime, clock.fixedTime, clock.realTime, clock.fixedAccumulator}) {
    out.F64(seconds);
  }
  for (const float value : {clock.deltaTime, clock.unscaledDeltaTime, clock.timeScale, clock.frameTimeScale}) {
    out.F32(value);
  }
  out.Varint(static_cast<std::uint64_t>(clock.frameCount));
  for (const std::uint32_t word : start.random) out.U32(word);
}

RunStart ReadStart(ByteReader& in) {
  RunStart start;
  start.level = static_cast<std::int32_t>(in.Varint(kMaxLevel, "level"));
  start.seed = in.U64();
  start.coins = Int32(in, "coins");
  start.hull = Int32(in, "hull");
  start.controlType = Int32(in, "control type");
  start.bestScore = Int32(in, "best score");
  const std::uint8_t flags = in.U8();
  // A bit outside the mask is an error and is not ignored: 0x41 leaves 0x40 after the masking and
  // is refused.
  if ((flags & ~kStartFlags) != 0) throw ByteReadError(fmt::format("start flags {:#x}", flags));
  start.freshShip = (flags & kFreshShip) != 0;
  start.levelFirstStarted = (flags & kLevelFirstStarted) != 0;
  start.driftInput = (flags & kDriftInput) != 0;
  start.rollInput = (flags & kRollInput) != 0;
  start.canRoll = (flags & kCanRoll) != 0;
  start.inputDisabled = (flags & kInputDisabled) != 0;
  const std::uint8_t state = in.U8();
  // Checked before the cast, so no number above State::InGame becomes a State. A state added after
  // InGame needs this limit raised.
  if (state > static_cast<std::uint8_t>(State::InGame)) throw ByteReadError(fmt::format("a state of {}", state));
  start.state = static_cast<State>(state);
  start.horizontalInput = Finite(in, 10.0f, "steering of");
  start.superTurnInput = Finite(in, 10.0f, "super turn of");
  start.inversionLeft = Finite(in, 86'400.0f, "an inversion of");
  platform::ClockState& clock = start.clock;
  clock.gameTime = Seconds(in, "a game time of");
  clock.fixedTime = Seconds(in, "a physics time of");
  clock.realTime = Seconds(in, "a real time of");
  clock.fixedAccumulator = Seconds(in, "a step's remainder of");
  clock.deltaTime = Finite(in, 3600.0f, "a frame of");
  clock.unscaledDeltaTime = Finite(in, 3600.0f, "a frame of");
  clock.timeScale = Finite(in, 1000.0f, "a time scale of");
  clock.frameTimeScale = Finite(in, 1000.0f, "a time scale of");
  clock.frameCount = static_cast<std::int64_t>(in.Varint(1ull << 48, "frame"));
  for (std::uint32_t& word : start.random) word = in.U32();
  return start;
}

void WriteFigures(ByteWriter& out, const RunFigures& figures) {
  out.U8(static_cast<std::uint8_t>(figures.outcome));
  out.SignedVarint(figures.timePlay);
  out.SignedVarint(figures.score);
  out.Varint(static_cast<std::uint64_t>(figures.steps));
  out.Varint(figures.checkpoints.size());
  std::int64_t step = 0;
  for (const std::int64_t passed : figures.checkpoints) {
    // Checkpoints are stored as distances from the one before: steps 120, 300 and 450 are written
    // as 120, 180 and 150. They must be in rising order, since a negative distance would turn into
    // a huge unsigned number.
    out.Varint(static_cast<std::uint64_t>(passed - step));
    step = passed;
  }
  out.Varint(static_cast<std::uint64_t>(figures.finishStep));
}

RunFigures ReadFigures(ByteReader& in) {
  RunFigures figures;
  const std::uint8_t outcome = in.U8();
  if (outcome > static_cast<std::uint8_t>(RunOutcome::Timeout)) throw ByteReadError(fmt::format("outcome {}", outcome));
  figures.outcome = static_cast<RunOutcome>(outcome);
  figures.timePlay = Int32(in, "a run time of");
  figures.score = Int32(in, "a score of");
  const std::uint64_t steps = in.Varint(1ull << 40, "steps");
  figures.steps = static_cast<std::int64_t>(steps);
  const std::size_t checkpoints = in.Varint(kMaxCheckpoints, "checkpoints");
  std::uint64_t step = 0;
  for (std::size_t i = 0; i < checkpoints; ++i) {
    // The limit is what is left of the run, so the sum cannot pass the step count and the
    // subtraction cannot wrap. With 500 steps and checkpoints at 120 and 300, the next distance
    // may be at most 200.
    step += in.Varint(steps - step, "a checkpoint after");
    figures.checkpoints.push_back(static_cast<std::int64_t>(step));
  }
  figures.finishStep = static_cast<std::int64_t>(in.Varint(steps, "a finish at step"));
  return figures;
}

void WriteFlight(ByteWriter& out, std::span<const FlightPose> flight) {
  out.Varint(flight.size());
  for (const FlightPose& pose : flight) {
    for (int axis = 0; axis < 3; ++axis) out.F32(pose.position[axis]);
    // The rotation goes out as w, x, y, z, named one by one so that the file does not depend on
    // how the quaternion type orders its parts in memory.
    for (const float part : {pose.rotation.w, pose.rotation.x, pose.rotation.y, pose.rotation.z}) out.F32(part);
  }
}

std::vector<FlightPose> ReadFlight(ByteReader& in, std::int64_t steps) {
  // No more poses than the steps, nor than the bytes left hold: a count alone never
  // makes room for more than the file could fill.
  const std::uint64_t most = std::min<std::uint64_t>(static_cast<std::uint64_t>(steps), in.remaining() / kPoseBytes);
  std::vector<FlightPose> flight(in.Varint(most, "poses"));
  for (FlightPose& pose : flight) {
    for (int axis = 0; axis < 3; ++axis) pose.position[axis] = Finite(in, kMaxPlace, "a place of");
    // The parts of a unit quaternion lie within ±1; the extra 0.01 leaves room for rounding.
    pose.rotation.w = Finite(in, 1.01f, "a rotation of");
    pose.rotation.x = Finite(in, 1.01f, "a rotation of");
    pose.rotation.y = Finite(in, 1.01f, "a rotation of");
    pose.rotation.z = Finite(in, 1.01f, "a rotation of");
  }
  return flight;
}

std::uint64_t Checksum(std::span<const std::uint8_t> body) {
  platform::Fnv1a64 checksum;
  checksum.Add(body);
  return checksum.value();
}

}  // namespace

std::vector<std::uint8_t> EncodeRunFile(const RunFile& file, FlightKept flight) {
  std::vector<std::uint8_t> bytes;
  ByteWriter out(bytes);
  out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kMagic.data()), kMagic.size()));
  out.U8(static_cast<std::uint8_t>(RunFile::kFormat));
  out.U8(static_cast<std::uint8_t>(RunFile::kFormat >> 8));
  // Holds the checksum's place at bytes 10 to 17, after eight bytes of magic and two of format.
  // The real value depends on the body, which is not written yet.
  out.U64(0);
  out.Text(file.gameVersion);
  out.U64(file.contentDigest);
  WriteStart(out, file.start);
  file.input.Write(out);
  WriteFigures(out, file.figures);
  // A flight that is not kept is written as a count of 0, so the layout is the same either way and
  // the reader needs no flag.
  WriteFlight(out, flight == FlightKept::Yes ? std::span<const FlightPose>(file.flight)
                                             : std::span<const FlightPose>());
  const std::uint64_t checksum = Checksum(std::span(bytes).subspan(kHeaderBytes));
  // Fills in the checksum, low byte first. The sum starts at byte 18, so it covers neither itself
  // nor the magic and format before it.
  for (int i = 0; i < 8; ++i) bytes[10 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  return bytes;
}

RunFile DecodeRunFile(std::span<const std::uint8_t> bytes) {
  // The size is tested first, which keeps the comparison and the header's subspan within the bytes
  // given.
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
    throw RunFileError("not a run file");
  }
  ByteReader header(bytes.subspan(kMagic.size(), kHeaderBytes - kMagic.size()));
  const std::uint16_t format = static_cast<std::uint16_t>(header.U8() | (header.U8() << 8));
  // Comes before the checksum and the body, so a file from a newer game is reported as such and
  // not as damaged.
  if (format > RunFile::kFormat) {
    throw RunFileError(fmt::format("written by a newer game (run file format {}; this game reads {})", format,
                                   RunFile::kFormat));
  }
  if (format == 0) throw RunFileError("damaged: a run file format of 0");
  const std::span<const std::uint8_t> body = bytes.subspan(kHeaderBytes);
  if (header.U64() != Checksum(body)) throw RunFileError("damaged: its checksum does not match its bytes");
  try {
    ByteReader in(body);
    RunFile file;
    file.gameVersion = in.Text(kMaxVersionText, "a version of");
    file.contentDigest = in.U64();
    file.start = ReadStart(in);
    file.input = platform::InputRecording::Read(in);
    file.figures = ReadFigures(in);
    file.flight = ReadFlight(in, file.figures.steps);
    // Bytes left over mean that the body was not read as it was written, so the file is refused
    // even though each field passed its checks.
    if (in.remaining() != 0) throw ByteReadError(fmt::format("{} bytes after the end", in.remaining()));
    return file;
  } catch (const ByteReadError& error) {
    throw RunFileError(fmt::format("damaged: {}", error.what()));
  }
}

RunFile ReadRunFile(const std::filesystem::path& path) {
  std::string bytes;
  try {
    bytes = platform::ReadRegularFile(path, kMaxFileBytes);
  } catch (const platform::FileReadError& error) {
    // A file over the size limit is judged to be no run file at all, while other read failures
    // throw RunFileUnreadable, so a caller can tell a bad file from one that could not be read.
    if (error.tooLarge()) throw RunFileError("not a run file (too large)");
    throw RunFileUnreadable(fmt::format("cannot read it ({})", error.what()));
  }
  return DecodeRunFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> MismatchOf(const RunFile& file, std::string_view gameVersion, std::uint64_t contentDigest) {
  // The version is compared first, so when both differ only the version is reported.
  if (file.gameVersion != gameVersion) {
    return fmt::format("recorded by game version {}, this is {}", file.gameVersion, gameVersion);
  }
  if (file.contentDigest != contentDigest) {
    return fmt::format("recorded with other content (digest {:016x}, this content's is {:016x})", file.contentDigest,
                       contentDigest);
  }
  return std::nullopt;
}

bool BetterRun(const RunFigures& run, const RunFigures& best) {
  // The shorter run time wins and the finish step settles ties: at equal times, a finish at step
  // 2050 beats one at 2070. Runs equal in both give false, so a tie does not count as better.
  if (run.timePlay != best.timePlay) return run.timePlay < best.timePlay;
  return run.finishStep < best.finishStep;
}

}  // namespace velkor
