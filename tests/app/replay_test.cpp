#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/replay_command.h"
#include "platform/core/byte_codec.h"
#include "app/program_test.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

using ReplayTest = ProgramTest;

// A headless level run, as `velkor --headless --level N --play --autopilot --trace T
// --record R` runs it: its summary line.
std::string RecordLevel(const fs::path& dataDir, int level, double seconds, const fs::path& trace,
                        const fs::path& record) {
  RunOptions options;
  options.contentDir = VELKOR_CONTENT_DIR;
  options.dataDir = dataDir;
  options.level = level;
  options.play = true;
  options.autopilot = AutopilotMode::Full;
  HeadlessOptions headless;
  headless.seconds = seconds;
  headless.traceFile = trace;
  headless.recordFile = record;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunHeadless(options, headless, out, err), 0) << err.str();
  return out.str();
}

// `velkor replay RECORD --headless --trace T`: its summary line.
std::string ReplayHeadless(const fs::path& record, const fs::path& trace) {
  ReplayCommand command;
  command.file = record;
  command.headless = true;
  command.traceFile = trace;
  RunOptions options;
  options.contentDir = VELKOR_CONTENT_DIR;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunReplayCommand(command, options, {}, out, err), 0) << err.str();
  return out.str();
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers the robot flies the first 30 s of level 0 only.
constexpr int kLevels = 1;
constexpr double kSeconds = 30.0;
#else
constexpr int kLevels = 3;
constexpr double kSeconds = 600.0;
#endif

// The robot's runs of every level, in order from a fresh save, replayed headless from
// their run files: each replay's trace and summary line are the recording run's,
// byte for byte.
TEST_F(ReplayTest, TheRobotsRunFilesReplayToTheirTracesByteForByte) {
  const std::string data = FreshDataDir();
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    const fs::path recorded = scratch.Path() / ("run" + std::to_string(level) + ".csv");
    const fs::path replayed = scratch.Path() / ("replay" + std::to_string(level) + ".csv");
    const fs::path record = scratch.Path() / ("run" + std::to_string(level) + ".run");
    const std::string summary = RecordLevel(data, level, kSeconds, recorded, record);
    EXPECT_EQ(ReplayHeadless(record, replayed), summary);
    const std::string trace = ReadFile(recorded);
    EXPECT_GT(Lines(trace).size(), 1000u);
    EXPECT_TRUE(ReadFile(replayed) == trace);
  }
}

// The checksum of a run file changed on purpose, so that it is read past it.
void FixChecksum(std::string& bytes) {
  platform::Fnv1a64 checksum;
  checksum.Add(std::string_view(bytes).substr(18));
  for (int i = 0; i < 8; ++i) bytes[10 + i] = static_cast<char>(checksum.value() >> (8 * i));
}

// A run file this game cannot replay is refused with one line and exit code 2: one it
// cannot read, one that is no run file, a damaged one, one of a newer format, one
// made by another version of the game or with other content.
TEST_F(ReplayTest, AFileThisGameCannotReplayIsRefusedWithOneLine) {
  const fs::path record = scratch.Path() / "run.run";
  ASSERT_EQ(Velkor("--headless --level 0 --play --seconds 3 --record " + record.string() + " --data-dir " +
                   FreshDataDir())
                .exitCode,
            0);
  const std::string good = ReadFile(record);
  const std::string version = Lines(Velkor("--version").out).at(0).substr(std::string("velkor ").size());
  const fs::path content = scratch.Path() / "content";
  fs::copy(VELKOR_CONTENT_DIR, content, fs::copy_options::recursive);
  std::ofstream(content / "tracks" / "Notes.txt") << "a designer's note";

  struct Case {
    const char* what;
    std::function<std::string()> bytes;  // the file replayed; none for a missing one
    std::string arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a missing file", {}, "", "cannot read it (No such file or directory)"},
      {"a trace in its place", [] { return std::string("step,time,state\n1,0.02,MainMenu\n"); }, "",
       "not a run file"},
      {"a byte changed", [&] { std::string b = good; b[b.size() / 2] ^= 1; return b; }, "",
       "damaged: its checksum does not match its bytes"},
      {"cut short", [&] { return good.substr(0, good.size() - 40); }, "",
       "damaged: its checksum does not match its bytes"},
      {"a newer format", [&] { std::string b = good; b[8] = 9; return b; }, "",
       "written by a newer game (run file format 9; this game reads 1)"},
      {"another game version", [&] { std::string b = good; b[19] = 'X'; FixChecksum(b); return b; }, "",
       "recorded by game version X" + version.substr(1) + ", this is " + version},
      {"other content", [&] { return good; }, "--content " + content.string(), "recorded with other content (digest "},
      {"a level the game has not",
       [&] {
         // The level follows the header (18 bytes), the version and the content's digest.
         std::string b = good;
         b[18 + 1 + version.size() + 8] = 5;
         FixChecksum(b);
         return b;
       },
       "", "a run of level 5, which the game has not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = scratch.Path() / "replayed.run";
    fs::remove(file);
    if (c.bytes) std::ofstream(file, std::ios::binary) << c.bytes();
    const Outcome run = Velkor("replay " + file.string() + " --headless " + c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const std::string prefix = "velkor: replay " + file.string() + ": " + c.line;
    EXPECT_EQ(run.err.substr(0, prefix.size()), prefix) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  }
}

}  // namespace
}  // namespace velkor::testing
