#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

// Writes a 16-bit PCM WAV file as its samples come: the header first, the samples as
// they are appended, the sizes once it is closed. Throws AudioError when the file
// cannot be written.
class WavWriter {
 public:
  WavWriter(const std::filesystem::path& file, int channels, int sampleRate);
  // Closes the file if Close has not, without reporting a failure.
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Interleaved samples, a whole number of frames.
  void Append(std::span<const std::int16_t> samples);
  // Writes the sizes into the header and closes the file.
  void Close();

  std::uint64_t frames() const { return samples_ / static_cast<std::uint64_t>(channels_); }

 private:
  void WriteSizes();
  void Check() const;

  std::filesystem::path path_;
  std::ofstream out_;
  int channels_;
  std::uint64_t samples_ = 0;
};

// Writes the clip as a 16-bit mono PCM WAV file; throws AudioError when the file
// cannot be written.
void WriteWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace velkor::platform
