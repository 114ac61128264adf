/*
 * Reads a whole WAV file into memory and turns it into format fields and 16-bit samples. ReadWav
 * walks the RIFF chunks from byte 12, fills the fields from "fmt " and returns at the first "data"
 * chunk, so the format has to come first. Sizes or formats it rejects are thrown with the file's
 * path in the message.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkor::test {

// A 16-bit PCM WAV file as read back by the tests, with the header's sizes checked
// against the file.
struct WavFile {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint32_t byteRate = 0;
  int blockAlign = 0;
  std::vector<std::int16_t> samples;  // interleaved

  // Whole frames only: 7 samples in 2 channels count as 3 frames. A default WavFile has 0 channels
  // and gives 0 instead of dividing by zero.
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  // One channel's samples.
  std::vector<std::int16_t> Channel(int channel) const {
    std::vector<std::int16_t> one;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels)) {
      one.push_back(samples[i]);
    }
    return one;
  }
};

// Throws std::runtime_error for a file that is not a complete PCM WAV file.
inline WavFile ReadWav(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  const auto u32 = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    // Copying the bytes works at offsets that are not aligned for the integer type.
    std::memcpy(&value, &bytes[at], 4);
    return value;
  };
  const auto u16 = [&bytes](std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, &bytes[at], 2);
    return value;
  };
  if (bytes.size() < 44 || std::string(&bytes[0], 4) != "RIFF" || std::string(&bytes[8], 4) != "WAVE") {
    throw std::runtime_error(file.string() + ": not a WAV file");
  }
  // The RIFF size leaves out the first 8 bytes, so a 44-byte file has to state 36.
  if (u32(4) != bytes.size() - 8) throw std::runtime_error(file.string() + ": the RIFF size is not the file's");
  WavFile wav;
  bool format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(&bytes[at], 4);
    const std::uint32_t size = u32(at + 4);
    if (at + 8 + size > bytes.size()) throw std::runtime_error(file.string() + ": chunk " + id + " runs past the end");
    if (id == "fmt ") {
      if (u16(at + 8) != 1) throw std::runtime_error(file.string() + ": not PCM");
      wav.channels = u16(at + 10);
      wav.sampleRate = static_cast<int>(u32(at + 12));
      wav.byteRate = u32(at + 16);
      wav.blockAlign = u16(at + 20);
      wav.bitsPerSample = u16(at + 22);
      format = true;
    } else if (id == "data") {
      if (!format || wav.bitsPerSample != 16) throw std::runtime_error(file.string() + ": no 16-bit format before the data");
      // An odd last byte is dropped: 5 bytes of data give 2 samples, and 4 bytes are copied.
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), &bytes[at + 8], wav.samples.size() * 2);
      return wav;
    }
    at += 8 + size;
  }
  throw std::runtime_error(file.string() + ": no data");
}

}  // namespace velkor::test
