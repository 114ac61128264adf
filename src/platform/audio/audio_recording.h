#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/wav_file.h"
#include "platform/engine/engine_system.h"

namespace velkor::platform {

class AudioSystem;

// Records everything the audio system plays into a 16-bit stereo WAV file at
// AudioClip::kSampleRate, in step with game time: last in every frame it mixes, from
// the loopback output, exactly the samples from the game time reached by the last
// frame to this frame's, so the file lasts as long as the run's game time and a
// paused stretch adds nothing.
class AudioRecording final : public EngineSystem {
 public:
  // The system must have a loopback output. Throws AudioError when the file cannot
  // be written.
  AudioRecording(AudioSystem& audio, const std::filesystem::path& file);

  void Render() override;
  // Completes the file; throws AudioError when it cannot be written.
  void Close();

  std::uint64_t frames() const { return writer_.frames(); }

 private:
  AudioSystem& audio_;
  WavWriter writer_;
  std::vector<std::int16_t> samples_;  // one frame's, reused
};

}  // namespace velkor::platform
