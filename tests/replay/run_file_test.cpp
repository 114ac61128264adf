#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/byte_codec.h"
#include "replay/run_file.h"

namespace velkor {
namespace {

// A run of a few frames as the game writes one: a start mid-session, input with a
// mark, two checkpoints and the finish, and a ghost's flight.
RunFile SampleRun() {
  RunFile run;
  run.gameVersion = "0.1.0";
  run.contentDigest = 0x1234'5678'9abc'def0ull;
  run.start.level = 2;
  run.start.seed = 7;
  run.start.coins = 450;
  run.start.hull = 1;
  run.start.controlType = 1;
  run.start.bestScore = 21;
  run.start.freshShip = true;
  run.start.levelFirstStarted = false;
  run.start.state = State::InGame;
  run.start.superTurnInput = 0.45f;
  run.start.inversionLeft = 2.5f;
  run.start.clock = {.gameTime = 93.25, .fixedTime = 93.24, .realTime = 101.5, .fixedAccumulator = 0.0083,
                     .deltaTime = 0.0166f, .unscaledDeltaTime = 0.0166f, .timeScale = 1.0f, .frameTimeScale = 1.0f,
                     .frameCount = 5600};
  run.start.random = {1u, 2u, 3u, 0xFFFFFFFFu};
  run.input.Clear({"MobileLeftPad", "Drift"});
  platform::InputRecording::Frame frame;
  for (int i = 0; i < 90; ++i) {
    frame.buttons = (i / 10) % 2 == 0 ? 1u : 3u;
    frame.buttonsPressed = 0;
    run.input.Append(frame);
    if (i == 40) run.input.AddMark(0x20301);
  }
  run.figures = {.outcome = RunOutcome::Completed, .timePlay = 2, .score = 4, .steps = 75,
                 .checkpoints = {20, 51}, .finishStep = 70};
  for (int step = 1; step <= 75; ++step) {
    run.flight.push_back({{0.5f * static_cast<float>(step), 9.0f, 3.0f * static_cast<float>(step)},
                          platform::Quaternion(0.9f, 0.1f, 0.3f, 0.3f)});
  }
  return run;
}

void ExpectSameRun(const RunFile& read, const RunFile& written) {
  EXPECT_EQ(read.gameVersion, written.gameVersion);
  EXPECT_EQ(read.contentDigest, written.contentDigest);
  EXPECT_EQ(read.start, written.start);
  EXPECT_EQ(read.input.buttons(), written.input.buttons());
  EXPECT_EQ(read.input.frameCount(), written.input.frameCount());
  EXPECT_EQ(read.input.marks(), written.input.marks());
  EXPECT_EQ(read.figures, written.figures);
  EXPECT_EQ(read.flight, written.flight);
}

// The checksum of bytes changed on purpose, so that the reader looks past it.
void FixChecksum(std::vector<std::uint8_t>& bytes) {
  platform::Fnv1a64 checksum;
  checksum.Add(std::span(bytes).subspan(18));
  for (int i = 0; i < 8; ++i) bytes[10 + i] = static_cast<std::uint8_t>(checksum.value() >> (8 * i));
}

std::string Refusal(const std::vector<std::uint8_t>& bytes) {
  try {
    DecodeRunFile(bytes);
  } catch (const RunFileError& error) {
    return error.what();
  }
  return "read";
}

// Everything a run file holds reads back as it was written; without its flight it
// holds none, as a replay's file needs none.
TEST(RunFileTest, ARunReadsBackAsItWasWritten) {
  const RunFile run = SampleRun();
  ExpectSameRun(DecodeRunFile(EncodeRunFile(run)), run);
  RunFile noFlight = run;
  noFlight.flight.clear();
  ExpectSameRun(DecodeRunFile(EncodeRunFile(run, FlightKept::No)), noFlight);
}

// A file that is no run file, comes from a newer format, is damaged anywhere, or
// holds a value no game writes, is refused with what is wrong.
TEST(RunFileTest, ATamperedFileIsRefused) {
  const std::vector<std::uint8_t> good = EncodeRunFile(SampleRun());
  const auto changed = [&good](const std::function<void(std::vector<std::uint8_t>&)>& change) {
    std::vector<std::uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  const auto written = [](const std::function<void(RunFile&)>& change) {
    RunFile run = SampleRun();
    change(run);
    return EncodeRunFile(run);
  };
  struct Damage {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string refusal;
  };
  const std::vector<Damage> damages = {
      {"empty", {}, "not a run file"},
      {"another kind of file", changed([](auto& b) { b[0] = '{'; }), "not a run file"},
      {"a newer format", changed([](auto& b) { b[8] = 2; }),
       "written by a newer game (run file format 2; this game reads 1)"},
      {"a byte changed", changed([](auto& b) { b[b.size() / 2] ^= 0x10; }),
       "damaged: its checksum does not match its bytes"},
      {"cut short", changed([](auto& b) { b.resize(b.size() - 5); }), "damaged: its checksum does not match its bytes"},
      {"cut short, checksum made good", changed([](auto& b) { b.resize(60); FixChecksum(b); }),
       "damaged: cut short"},
      {"bytes after the end", changed([](auto& b) { b.insert(b.end(), {1, 2, 3}); FixChecksum(b); }),
       "damaged: 3 bytes after the end"},
      {"no level the game has", written([](RunFile& r) { r.start.level = 5000; }), "damaged: level 5000"},
      {"a steering that is no number",
       written([](RunFile& r) { r.start.horizontalInput = std::numeric_limits<float>::quiet_NaN(); }),
       "damaged: steering of nan"},
      {"a checkpoint after the last step", written([](RunFile& r) { r.figures.checkpoints = {20, 90}; }),
       "damaged: a checkpoint after"},
      {"more poses than steps", written([](RunFile& r) { r.flight.resize(80); }), "damaged: poses 80"},
      // A run of 2^40 steps claiming 2^38 poses in a file of a few hundred bytes.
      {"more poses than bytes", [] {
         RunFile run = SampleRun();
         run.figures.steps = std::int64_t{1} << 40;
         std::vector<std::uint8_t> bytes = EncodeRunFile(run, FlightKept::No);
         bytes.pop_back();
         bytes.insert(bytes.end(), {0x80, 0x80, 0x80, 0x80, 0x80, 0x08});
         FixChecksum(bytes);
         return bytes;
       }(),
       "damaged: poses 274877906944"},
      {"a frame of a whole day", written([](RunFile& r) {
         platform::InputRecording::Frame frame;
         frame.seconds = 86400.0f;
         r.input.Append(frame);
       }),
       "damaged: a frame of 86400"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    EXPECT_EQ(Refusal(damage.bytes).substr(0, damage.refusal.size()), damage.refusal) << Refusal(damage.bytes);
  }
}

// A run made by another version of the game or with other content says which.
TEST(RunFileTest, AnotherGameOrOtherContentIsNamed) {
  const RunFile run = SampleRun();
  EXPECT_EQ(MismatchOf(run, "0.1.0", run.contentDigest), std::nullopt);
  EXPECT_EQ(MismatchOf(run, "0.2.0", run.contentDigest), "recorded by game version 0.1.0, this is 0.2.0");
  EXPECT_EQ(MismatchOf(run, "0.1.0", 1),
            "recorded with other content (digest 123456789abcdef0, this content's is 0000000000000001)");
}

// The better completion is the shorter run time, then the fewer steps to the finish.
TEST(RunFileTest, TheBetterRunIsTheQuickerOne) {
  struct Case {
    int timePlay;
    std::int64_t finishStep;
    bool better;
  };
  const RunFigures best{.timePlay = 92, .finishStep = 4580};
  for (const Case& c : {Case{91, 4600, true}, Case{92, 4579, true}, Case{92, 4580, false}, Case{92, 4581, false},
                        Case{93, 4500, false}}) {
    SCOPED_TRACE(c.timePlay);
    EXPECT_EQ(BetterRun({.timePlay = c.timePlay, .finishStep = c.finishStep}, best), c.better) << c.finishStep;
  }
}

}  // namespace
}  // namespace velkor
