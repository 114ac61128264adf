// Writes the seed inputs of the run-file fuzzer: bodies of run files as the game
// writes them, a replay's and a ghost's.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input_recording.h"
#include "replay/run_file.h"
#include "run_file_body.h"

namespace {

// Strips the header that EncodeRunFile writes, because the run-file fuzzer puts its own in front
// of every input; a header left in would be decoded as body fields.
void WriteSeed(const std::string& file, const velkor::RunFile& run, velkor::FlightKept flight) {
  const std::vector<std::uint8_t> body = velkor::fuzz::BodyOf(velkor::EncodeRunFile(run, flight));
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: run_file_seed CORPUS_DIR\n");
    return 2;
  }
  const std::string folder = argv[1];
  velkor::RunFile run;
  run.gameVersion = "1.0.0";
  run.contentDigest = 0x0123456789abcdefull;
  run.start.level = 1;
  run.start.seed = 7;
  run.start.coins = 120;
  run.input.Clear({"MobileLeftPad", "MobileRightPad", "Drift"});
  using Frame = velkor::platform::InputRecording::Frame;
  for (int frame = 0; frame < 240; ++frame) {
    Frame input;
    input.axis = frame < 120 ? 0.0f : -0.5f;
    input.buttons = frame >= 60 && frame < 90 ? 1u : 0u;
    input.buttonsPressed = frame == 60 ? 1u : 0u;
    // A fresh Frame each time leaves at most one key held: frame 45 holds key 3 (45 % 7, and 45 %
    // 40 is 5), while frame 15 holds none.
    input.keys.set(static_cast<std::size_t>(frame % 7), frame % 40 < 10);
    run.input.Append(input);
    // The mark goes in after frame 30 is appended, so 31 frames precede it.
    if (frame == 30) run.input.AddMark(1);
  }
  run.figures.outcome = velkor::RunOutcome::Completed;
  run.figures.timePlay = 4;
  run.figures.score = 3;
  run.figures.steps = 200;
  run.figures.checkpoints = {50, 120};
  run.figures.finishStep = 200;
  // Written before the flight is filled, so the replay seed comes from a run with no poses.
  WriteSeed(folder + "/replay", run, velkor::FlightKept::No);
  // One pose for each counted step, z running from 0 to 199, to match figures.steps.
  for (int step = 0; step < run.figures.steps; ++step) {
    run.flight.push_back({{0.0f, 1.0f, static_cast<float>(step)}, {1.0f, 0.0f, 0.0f, 0.0f}});
  }
  WriteSeed(folder + "/ghost", run, velkor::FlightKept::Yes);
  return 0;
}
