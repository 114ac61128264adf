/*
 * Turns elapsed game time into a sample count and mixes just the samples the file still lacks.
 */
#include "platform/audio/audio_recording.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/time.h"

namespace velkor::platform {
namespace {

constexpr int kChannels = 2;

}  // namespace

AudioRecording::AudioRecording(AudioSystem& audio, const std::filesystem::path& file)
    : audio_(audio), writer_(file, kChannels, AudioClip::kSampleRate) {}

void AudioRecording::Render() {
  // Rounding the total time, not each frame's share, keeps errors from adding up; a frame of 1/60
  // s adds 735 stereo frames, or 1470 samples.
  const auto reached = static_cast<std::uint64_t>(std::llround(Time::GameTime() * AudioClip::kSampleRate));
  if (reached <= writer_.frames()) return;
  samples_.resize(static_cast<std::size_t>(reached - writer_.frames()) * kChannels);
  audio_.RenderLoopback(samples_);
  writer_.Append(samples_);
}

void AudioRecording::Close() { writer_.Close(); }

}  // namespace velkor::platform
