// Hostile input through the real program: every bad file, folder or argument is one
// line on stderr and a fixed exit code, never a signal or a hang, and the saved
// progress is left exactly as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/program_test.h"

namespace velkor::testing {
namespace {

using Json = nlohmann::ordered_json;

// Every file of a data folder with its bytes (folders as themselves), so a run can
// be checked to have touched nothing; the folder's lock file is the game's own.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (name == "velkor.lock") continue;
    files[name] = entry.is_regular_file() ? ReadFile(entry.path()) : "<" + name + ">";
  }
  return files;
}

void WriteJson(const fs::path& file, const Json& document) { std::ofstream(file) << document.dump(1); }

Json ReadJson(const fs::path& file) { return Json::parse(ReadFile(file)); }

// Sets the value at `pointer` of a data file.
void SetInFile(const fs::path& file, const std::string& pointer, const Json& value) {
  Json document = ReadJson(file);
  document[Json::json_pointer(pointer)] = value;
  WriteJson(file, document);
}

void ReplaceByFolder(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
}

class HostileInputTest : public ProgramTest {
 protected:
  HostileInputTest() {
    // A player's progress from a first start and a later run of level 0: the runs
    // below must leave it as it is (a level run refused when its level loads has
    // stored the pick of level 0 again, as the level list does: the same bytes).
    EXPECT_EQ(Velkor("--headless --frames 5 --data-dir " + data.string()).exitCode, 0);
    EXPECT_EQ(Velkor("--headless --level 0 --play --seconds 1 --data-dir " + data.string()).exitCode, 0);
  }

  // A fresh copy of the game's content.
  fs::path Content() {
    const fs::path content = scratch.Path() / ("content" + std::to_string(++copies));
    fs::copy(VELKOR_CONTENT_DIR, content, fs::copy_options::recursive);
    return content;
  }

  struct Case {
    std::string name;
    std::string arguments;  // after "velkor", before "--data-dir"
    int exitCode;
    std::string line;  // the whole of stderr
  };

  void Expect(const Case& c) {
    SCOPED_TRACE(c.name);
    const auto before = Snapshot(data);
    const Outcome run = Velkor(c.arguments + " --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "");
    const auto after = Snapshot(data);
    for (const auto& [name, bytes] : before) {
      EXPECT_TRUE(after.contains(name) && after.at(name) == bytes) << name << " changed";
    }
    EXPECT_EQ(after.size(), before.size());
  }

  fs::path data = scratch.Path() / "data";
  int copies = 0;
};

constexpr const char* kLevelRun = "--headless --level 0 --play --seconds 1";

// A bad file or folder in the content folder: the file and the JSON path of the first
// problem, exit 2. A file of the first scene's is refused at start ("velkor:"), one of
// the level's when the level loads (the game's own error line).
TEST_F(HostileInputTest, ABadContentFileIsOneLineNamingItAndExit2) {
  struct Edit {
    std::string name;
    std::function<void(const fs::path& content)> apply;
    std::string line;  // "{}" stands for the content folder
  };
  const std::vector<Edit> edits = {
      {"a template replaced by a folder", [](const fs::path& c) { ReplaceByFolder(c / "templates/Coin.json"); },
       "velkor: {}/templates/Coin.json: /: cannot open the file (Is a directory)"},
      {"the project replaced by a named pipe",
       [](const fs::path& c) {
         fs::remove(c / "project.json");
         ASSERT_EQ(mkfifo((c / "project.json").c_str(), 0644), 0);
       },
       "velkor: {}/project.json: /: cannot open the file (not a regular file)"},
      {"a template nested 100000 deep",
       [](const fs::path& c) {
         std::string text;
         for (int i = 0; i < 100000; ++i) text += R"({"children": [)";
         std::ofstream(c / "templates/Coin.json") << text;
       },
       "velkor: {}/templates/Coin.json: /: expected arrays and objects nested at most 64 deep"},
      {"a chain of templates, each instancing the next, 19 deep from the template list",
       [](const fs::path& c) {
         for (int i = 0; i < 17; ++i) {
           WriteJson(c / ("templates/Chain" + std::to_string(i) + ".json"),
                     Json{{"template", "Chain" + std::to_string(i + 1)}});
         }
         WriteJson(c / "templates/Chain17.json", Json{{"name", "End"}});
         WriteJson(c / "templates/Coin.json", Json{{"template", "Chain0"}});
       },
       "velkor: {}/templates/Chain14.json: /: expected templates instanced within each other at most 16 deep"},
      {"a size of 1e30", [](const fs::path& c) { SetInFile(c / "templates/Cube.json", "/components/1/size/0", 1e30); },
       "velkor: {}/templates/Cube.json: /components/1/size: expected [x, y, z], each from -1000000 to 1000000"},
      {"an integer beyond its field",
       [](const fs::path& c) {
         SetInFile(c / "scenes/Main.json", "/objects/2/components/0/startupPools/0/size", std::int64_t{10000000000});
       },
       "velkor: {}/scenes/Main.json: /objects/2/components/0/startupPools/0/size: expected an integer from "
       "-2147483648 to 2147483647"},
      {"a pool of a billion copies",
       [](const fs::path& c) {
         SetInFile(c / "scenes/Main.json", "/objects/2/components/0/startupPools/0/size", 1000000000);
       },
       "velkor: {}/scenes/Main.json: /objects/2/components/0/startupPools/0/size: expected a size from 0 to 100000"},
      {"a billion particles",
       [](const fs::path& c) {
         SetInFile(c / "templates/DeathExplosion.json", "/components/0/maxParticles", 1000000000);
       },
       "velkor: {}/templates/DeathExplosion.json: /components/0/maxParticles: expected a count from 0 to 100000"},
      {"a clip a day long", [](const fs::path& c) { SetInFile(c / "audio/clips/coin.json", "/length", 86400); },
       "velkor: {}/audio/clips/coin.json: /length: expected a length above 0 and at most 60 seconds"},
      {"a clip recipe replaced by a folder", [](const fs::path& c) { ReplaceByFolder(c / "audio/clips/coin.json"); },
       "velkor: {}/audio/clips/coin.json: /: expected a recipe file"},
      {"a track point at 1e30",
       [](const fs::path& c) { SetInFile(c / "tracks/Level0.json", "/points/3/position", Json{1e30, 0, 0}); },
       "error: {}/tracks/Level0.json: /points/3/position: expected [x, y, z], each from -1000000 to 1000000"},
      {"a track point beyond the track's bounds",
       [](const fs::path& c) { SetInFile(c / "tracks/Level0.json", "/points/3/position", Json{200000, 0, 0}); },
       "error: {}/tracks/Level0.json: /points/3/position: expected coordinates from -100000 to 100000"},
      {"a road far too long",
       [](const fs::path& c) {
         SetInFile(c / "tracks/Level0.json", "/points",
                   Json::array({Json{{"position", {0, 0, 0}}}, Json{{"position", {99000, 0, 99000}}},
                                Json{{"position", {-99000, 0, -99000}}}}));
       },
       "error: {}/tracks/Level0.json: /points: expected a line through the control points of at most 100000 units, "
       "not 420021.4"},
      {"a billion pieces of scenery",
       [](const fs::path& c) { SetInFile(c / "scenes/Level0.json", "/objects/1/components/2/count", 1000000000); },
       "error: {}/scenes/Level0.json: /objects/1/components/2/count: expected a count from 0 to 10000"},
  };
  for (const Edit& edit : edits) {
    const fs::path content = Content();
    edit.apply(content);
    std::string line = edit.line;
    line.replace(line.find("{}"), 2, content.string());
    Expect({edit.name, std::string(kLevelRun) + " --content " + content.string(), 2, line});
  }
}

// A bad timeline or a number beyond the command line's bounds: one line, exit 2.
TEST_F(HostileInputTest, ABadTimelineOrArgumentIsOneLineAndExit2) {
  const fs::path folder = scratch.Path() / "timeline-folder";
  fs::create_directory(folder);
  const fs::path misspelt = scratch.Path() / "misspelt.json";
  std::ofstream(misspelt) << R"({"entries": [{"time": 0, "buttons": ["MobileLeftPad", "Drfit"]}]})";
  const fs::path late = scratch.Path() / "late.json";
  std::ofstream(late) << R"({"entries": [{"time": 100000, "keys": ["D"]}]})";
  const fs::path crowded = scratch.Path() / "crowded.json";
  {
    std::string entries;
    for (int i = 0; i <= 100000; ++i) entries += std::string(i > 0 ? "," : "") + R"({"keys": []})";
    std::ofstream(crowded) << R"({"entries": [)" << entries << "]}";
  }
  const Case cases[] = {
      {"a timeline that is a folder", std::string(kLevelRun) + " --input " + folder.string(), 2,
       "velkor: " + folder.string() + ": /: cannot open the file (Is a directory)"},
      {"a misspelt virtual button", std::string(kLevelRun) + " --input " + misspelt.string(), 2,
       "velkor: " + misspelt.string() +
           ": /entries/0/buttons/1: expected a virtual button of project.json's input, not \"Drfit\""},
      {"an entry after a day", std::string(kLevelRun) + " --input " + late.string(), 2,
       "velkor: " + late.string() + ": /entries/0/time: expected a time of at most 86400 seconds"},
      {"more than 100000 entries", std::string(kLevelRun) + " --input " + crowded.string(), 2,
       "velkor: " + crowded.string() + ": /entries: expected at most 100000 entries"},
      {"--seconds beyond a day", "--headless --level 0 --play --seconds 1e8", 2,
       "velkor: --seconds: expected at most 86400 seconds (a day), not 100000000 (see velkor --help)"},
      {"--frames beyond a day", "--headless --frames 5184001", 2,
       "velkor: --frames: Value 5184001 not in range 0 to 5184000 (see velkor --help)"},
  };
  for (const Case& c : cases) Expect(c);
}

// A save or store that cannot be read for a reason other than its bytes is not
// damage: the game stops with one line and exit 2, leaving it exactly as it was (no
// file set aside, no fresh one written).
TEST_F(HostileInputTest, ASaveOrStoreThatCannotBeReadStopsTheGameAndIsLeftAsItWas) {
  struct State {
    std::string name;
    std::function<void()> apply;
    std::string line;
  };
  const fs::path save = data / "save.dat";
  const fs::path store = data / "prefs.sqlite3";
  const std::vector<State> states = {
      {"the save is a folder", [&] { ReplaceByFolder(save); },
       "velkor: cannot read the save file " + save.string() + ": Is a directory"},
      {"the save is a named pipe",
       [&] {
         fs::remove(save);
         ASSERT_EQ(mkfifo(save.c_str(), 0644), 0);
       },
       "velkor: cannot read the save file " + save.string() + ": not a regular file"},
      {"the store is a folder",
       [&] {
         for (const char* log : {"-wal", "-shm"}) fs::remove(store.string() + log);
         ReplaceByFolder(store);
       },
       "velkor: cannot open preferences " + store.string() + ": unable to open database file"},
  };
  const std::string saved = ReadFile(save);
  const std::string prefs = ReadFile(store);
  for (const State& state : states) {
    state.apply();
    Expect({state.name, "--headless --frames 5", 2, state.line});
    Expect({state.name + ", in a level run", "--headless --level 0 --play", 2, state.line});
    for (const fs::path& file : {save, store}) fs::remove_all(file);
    std::ofstream(save, std::ios::binary) << saved;
    std::ofstream(store, std::ios::binary) << prefs;
  }
}

// A command asked to write a file that it could not write whole (the run played, so
// its progress is stored) exits non-zero with one line naming the file and why; no
// summary is printed for a cut trace.
TEST_F(HostileInputTest, AnOutputFileThatCannotBeWrittenFailsTheCommand) {
  const Case cases[] = {
      {"a trace on a full disk", std::string(kLevelRun) + " --trace /dev/full", 1,
       "velkor: --trace /dev/full: cannot write the file (No space left on device)"},
      {"a sound recording on a full disk", std::string(kLevelRun) + " --audio-out /dev/full", 2,
       "velkor: cannot write /dev/full (No space left on device)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Velkor(c.arguments + " --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// A session that pauses the game and never resumes still ends: after --seconds of the
// player's clock with the game standing paused, as a timeout.
TEST_F(HostileInputTest, APausedRunEndsAfterItsSecondsOfThePlayersClock) {
  const fs::path session = scratch.Path() / "pause.json";
  std::ofstream(session) << R"({"entries": [{"time": 3, "click": "Pause"}, {"time": 4, "click": "Nowhere"}]})";
  const Outcome run = Velkor("--headless --level 0 --play --seconds 5 --input " + session.string() +
                             " --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "error: input timeline " + session.string() +
                         ": no shown widget is named or labelled \"Nowhere\"; the click is skipped\n");
  const Json summary = Json::parse(run.out);
  EXPECT_EQ(summary["result"], "timeout");
  EXPECT_EQ(summary["timePlay"], 3);  // the clock stood from the pause on
}

// Holds a data folder's lock as a running game does, while it lives.
class FolderHolder {
 public:
  explicit FolderHolder(const fs::path& folder)
      : fd_(::open((folder / "velkor.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~FolderHolder() { ::close(fd_); }

 private:
  int fd_;
};

// Whether some process holds the folder's lock.
bool FolderHeld(const fs::path& folder) {
  const int fd = ::open((folder / "velkor.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// One game per data folder: a second start on a folder in use, window or headless, or
// a save command that writes, says so in one line and exits 2, touching nothing (not
// even its own output files); reading the save is still allowed.
TEST_F(HostileInputTest, ASecondStartOnAFolderInUseIsRefusedTouchingNothing) {
  const fs::path trace = scratch.Path() / "trace.csv";
  std::ofstream(trace) << "an earlier trace\n";
  const std::string inUse = "the data folder " + data.string() + " is in use by another game";
  const FolderHolder game(data);
  const Case cases[] = {
      {"a headless session", "--headless --frames 5", 2, "velkor: " + inUse},
      {"a headless level run with a trace", std::string(kLevelRun) + " --trace " + trace.string(), 2,
       "velkor: " + inUse},
      {"save reset", "save reset", 2, "error: " + inUse},
      {"save restore", "save restore", 2, "error: " + inUse},
  };
  for (const Case& c : cases) Expect(c);
  EXPECT_EQ(ReadFile(trace), "an earlier trace\n");
  EXPECT_EQ(Velkor("save show --data-dir " + data.string()).exitCode, 0);
}

// The lock goes with the process: a game killed with SIGKILL leaves the folder free.
TEST_F(HostileInputTest, AGameKilledLeavesItsFolderFree) {
  const std::string folder = data.string();
  std::vector<std::string> arguments{VELKOR_BINARY, "--headless", "--frames", "5184000", "--data-dir", folder};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t game = 0;
  ASSERT_EQ(posix_spawn(&game, VELKOR_BINARY, nullptr, nullptr, argv.data(), environ), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!FolderHeld(data) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(FolderHeld(data)) << "the game never took its folder";
  EXPECT_EQ(Velkor("--headless --frames 5 --data-dir " + folder).exitCode, 2);
  ::kill(game, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  EXPECT_FALSE(FolderHeld(data));
  const Outcome next = Velkor("--headless --frames 5 --data-dir " + folder);
  EXPECT_EQ(next.exitCode, 0) << next.err;
}

}  // namespace
}  // namespace velkor::testing
