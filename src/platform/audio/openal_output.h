#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include <AL/alc.h>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

// Internal to the audio library. The OpenAL device and context, and one buffer per clip uploaded on first use. The
// buffer cache keeps its clips alive, so a clip's address names its buffer.
class OpenAlOutput {
 public:
  // nullptr when no output device can be opened.
  static std::unique_ptr<OpenAlOutput> Open();
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  unsigned Buffer(const AudioClipPtr& clip);

 private:
  OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;
};

}  // namespace velkor::platform
