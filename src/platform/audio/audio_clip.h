#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velkor::platform {

// A named mono PCM buffer of 16-bit samples.
struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int sampleRate = kSampleRate;
  std::vector<std::int16_t> samples;

  float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace velkor::platform
