// Feeds arbitrary bytes to the run-file reader as the body of a run file, behind a
// header that passes (the magic, this game's format, the body's checksum), so the
// search reaches every field a crafted ghost or replay could hold. The reader must
// reject bad input with a RunFileError, never crash, hang or allocate out of
// proportion; the input of a file it accepts is played to its end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/input/input_recording.h"
#include "replay/run_file.h"
#include "run_file_body.h"

namespace {

// Recordings up to this many frames are played; longer ones would only slow the search.
constexpr std::int64_t kPlayedFrames = 100'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file = velkor::fuzz::WithHeader(std::span(data, size));
  try {
    const velkor::RunFile run = velkor::DecodeRunFile(file);
    if (run.input.frameCount() <= kPlayedFrames) {
      velkor::platform::InputRecording::Player player(run.input);
      while (!player.AtEnd()) player.Next();
    }
  } catch (const velkor::RunFileError&) {
  }
  return 0;
}
