#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/byte_codec.h"
#include "replay/run_file.h"

namespace velkor::fuzz {

// A run file starts with its magic and format (ten bytes, as the game writes them)
// and the FNV-1a checksum of the rest, its body (eight bytes, low first). The run-file
// fuzzer searches bodies behind a header that passes.
constexpr std::size_t kRunFileHeaderBytes = 18;
constexpr std::size_t kChecksumAt = 10;

inline std::vector<std::uint8_t> BodyOf(const std::vector<std::uint8_t>& file) {
  return {file.begin() + kRunFileHeaderBytes, file.end()};
}

inline std::vector<std::uint8_t> WithHeader(std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> file = EncodeRunFile(RunFile{});
  file.resize(kChecksumAt);
  platform::Fnv1a64 checksum;
  checksum.Add(body);
  for (int i = 0; i < 8; ++i) file.push_back(static_cast<std::uint8_t>(checksum.value() >> (8 * i)));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace velkor::fuzz
