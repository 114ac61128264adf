#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

// Internal to the audio library. The OpenAL device and context, and one buffer per clip uploaded on first use. The
// buffer cache keeps its clips alive, so a clip's address names its buffer.
class OpenAlOutput {
 public:
  // nullptr when no output device can be opened.
  static std::unique_ptr<OpenAlOutput> Open();
  // OpenAL Soft's loopback device (ALC_SOFT_loopback): it plays nothing by itself and
  // mixes 16-bit stereo at `sampleRate` when Render asks. nullptr when the library
  // has no such device.
  static std::unique_ptr<OpenAlOutput> OpenLoopback(int sampleRate);
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  unsigned Buffer(const AudioClipPtr& clip);

  bool loopback() const { return renderSamples_ != nullptr; }
  // Loopback only: mixes the next frames into `stereo` (left and right interleaved).
  void Render(std::span<std::int16_t> stereo);

 private:
  OpenAlOutput(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT renderSamples)
      : device_(device), context_(context), renderSamples_(renderSamples) {}
  // The output on `device` with the context `attributes` (null-terminated, or null).
  static std::unique_ptr<OpenAlOutput> WithContext(ALCdevice* device, const ALCint* attributes,
                                                   LPALCRENDERSAMPLESSOFT renderSamples);

  ALCdevice* device_;
  ALCcontext* context_;
  LPALCRENDERSAMPLESSOFT renderSamples_;
  std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;
};

}  // namespace velkor::platform
