// `velkor audio list` and `velkor audio render NAME FILE.wav` over the test recipes.
#include "app/audio_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/audio/clip_library.h"
#include "platform/storage/temp_folder.h"

namespace velkor {
namespace {

const std::filesystem::path kContent = VELKOR_TEST_DATA_DIR;

struct Result {
  int code;
  std::string out;
  std::string err;
};

// Parses the arguments as the command line would and runs the command in this process, with both
// streams captured. CLI11 expects a vector of arguments last first and without the program's name,
// so {"audio", "list"} is handed over as {"list", "audio"}.
Result RunCommand(std::vector<std::string> args, const std::filesystem::path& content = kContent) {
  CLI::App app;
  AudioCommand command;
  AddAudioCommand(app, command);
  std::reverse(args.begin(), args.end());
  app.parse(args);
  std::ostringstream out, err;
  const int code = RunAudioCommand(command, content, out, err);
  return {code, out.str(), err.str()};
}

TEST(AudioCommand, ListPrintsEveryClipWithItsLength) {
  const Result result = RunCommand({"audio", "list"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "blip 0.300\ntone 1.000\ntrack_a 2.000\ntrack_b 2.000\ntrack_c 2.000\n");
  EXPECT_EQ(result.err, "");
}

TEST(AudioCommand, RenderWritesTheClipAsMonoPcmWav) {
  platform::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "blip.wav";
  EXPECT_EQ(RunCommand({"audio", "render", "blip", file.string()}).code, 0);
  std::ifstream stream(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  // Synthesises the clip a second time as the reference, so the comparison also needs synthesis to
  // give the same samples on each run.
  platform::ClipLibrary library = platform::ClipLibrary::Load(kContent / "audio");
  library.SynthesiseAll();
  const auto clip = library.Find("blip");
  // A 44-byte header and two bytes a sample. This is an ASSERT because the substr calls below
  // throw when the file is shorter than their offset.
  ASSERT_EQ(bytes.size(), 44 + 2 * clip->samples.size());
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  // The data chunk starts at 36 when the format chunk's body is 16 bytes: 12 for the RIFF header,
  // 8 for the chunk's own header, then 16.
  EXPECT_EQ(bytes.substr(36, 4), "data");
  // Compares the samples' bytes in memory with the file's, which are little-endian, so the test
  // expects a little-endian machine.
  EXPECT_EQ(bytes.substr(44), std::string(reinterpret_cast<const char*>(clip->samples.data()), 2 * clip->samples.size()));
}

TEST(AudioCommand, FailuresAreOneLineAndExitCode2) {
  platform::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "audio" / "clips");
  // A recipe with a length but no layers, which makes loading this content folder fail even for a
  // plain list.
  std::ofstream(folder.Path() / "audio" / "clips" / "bad.json") << R"({"length": 1})";
  struct Case {
    std::vector<std::string> args;
    std::filesystem::path content;
    std::string err;
  };
  // The three rows fail at different stages: looking up the clip, opening the output in a folder
  // that was never created, and loading the recipes.
  const Case cases[] = {
      {{"audio", "render", "nope", (folder.Path() / "x.wav").string()}, kContent,
       "velkor: no clip named \"nope\" (see velkor audio list)\n"},
      {{"audio", "render", "blip", (folder.Path() / "missing" / "x.wav").string()}, kContent,
       "velkor: cannot write " + (folder.Path() / "missing" / "x.wav").string() + " (No such file or directory)\n"},
      {{"audio", "list"}, folder.Path(),
       "velkor: " + (folder.Path() / "audio" / "clips" / "bad.json").string() + ": /layers: missing\n"},
  };
  for (const Case& c : cases) {
    const Result result = RunCommand(c.args, c.content);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace velkor
