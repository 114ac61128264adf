#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velkor::platform {

// A named mono clip of 16-bit samples. Its length is known from its recipe before any
// sample exists; the samples come once it has been synthesised.
struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int sampleRate = kSampleRate;
  std::size_t frames = 0;             // the length in samples
  std::vector<std::int16_t> samples;  // `frames` of them once synthesised, none before

  bool synthesised() const { return samples.size() == frames; }
  float Length() const { return static_cast<float>(frames) / static_cast<float>(sampleRate); }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace velkor::platform
