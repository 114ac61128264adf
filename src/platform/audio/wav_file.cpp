/*
 * Streams 16-bit samples into a WAV file whose length is not known beforehand. The constructor
 * writes a 44-byte header with both sizes 0, Append writes and counts samples, and Close returns
 * to the header to fill in the sizes from that count. WriteWav runs the whole sequence for one
 * mono clip.
 */
#include "platform/audio/wav_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/audio/audio_error.h"

namespace velkor::platform {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;

// Low byte first, as WAV demands, whatever the machine's own byte order.
void Put16(std::ofstream& out, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xffff));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int channels, int sampleRate)
    : path_(file), out_(file, std::ios::binary | std::ios::trunc), channels_(channels) {
  Check();
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  // One sample for each channel: 4 bytes in stereo, so 176400 bytes per second at 44100 Hz.
  const auto frameBytes = static_cast<std::uint16_t>(2 * channels);
  out_.write("RIFF", 4);
  Put32(out_, 0);  // sizes follow on Close
  out_.write("WAVEfmt ", 8);
  Put32(out_, 16);  // size of the format chunk
  Put16(out_, 1);   // PCM
  Put16(out_, static_cast<std::uint16_t>(channels));
  Put32(out_, rate);
  Put32(out_, rate * frameBytes);  // bytes per second
  Put16(out_, frameBytes);
  Put16(out_, 16);  // bits per sample
  out_.write("data", 4);
  Put32(out_, 0);
  Check();
}

WavWriter::~WavWriter() {
  // Close has already written the sizes if the stream is shut. Otherwise they are written here
  // without Check, since a destructor must not throw.
  if (!out_.is_open()) return;
  WriteSizes();
  out_.close();
}

void WavWriter::Append(std::span<const std::int16_t> samples) {
  // The RIFF sizes are 32-bit.
  if ((samples_ + samples.size()) * 2 > UINT32_MAX - kHeaderBytes) {
    // Thrown before any of this batch is written, so earlier samples stay intact and counted.
    throw AudioError(fmt::format("{}: longer than a WAV file can hold", path_.string()));
  }
  for (const std::int16_t sample : samples) Put16(out_, static_cast<std::uint16_t>(sample));
  samples_ += samples.size();
  Check();
}

void WavWriter::Close() {
  WriteSizes();
  out_.close();
  Check();
}

void WavWriter::WriteSizes() {
  const auto dataBytes = static_cast<std::uint32_t>(samples_ * 2);
  out_.seekp(4);
  // The RIFF size leaves out its own first 8 bytes: 100 samples give 236 here and 200 for the data
  // size.
  Put32(out_, kHeaderBytes - 8 + dataBytes);
  out_.seekp(kHeaderBytes - 4);
  Put32(out_, dataBytes);
  // The write position is now just behind the header, where an Append would overwrite the first
  // samples; both callers close the stream next.
  out_.flush();
}

void WavWriter::Check() const {
  // A stream's failure flag stays set, so this also catches an earlier failed write.
  if (out_.fail()) throw AudioError(fmt::format("cannot write {} ({})", path_.string(), std::strerror(errno)));
}

void WriteWav(const AudioClip& clip, const std::filesystem::path& file) {
  WavWriter writer(file, 1, clip.sampleRate);
  writer.Append(clip.samples);
  writer.Close();
}

}  // namespace velkor::platform
