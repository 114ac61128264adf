#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/temp_folder.h"

namespace velkor::test {

// OpenAL Soft's wave-writer backend, set up before the process's first OpenAL call:
// every device opened afterwards writes its mono 16-bit output at 44100 Hz to one
// file, replaced at each opening and complete once the device is closed.
class WaveOutput {
 public:
  static WaveOutput& Get() {
    static WaveOutput output;
    return output;
  }

  // The size of the file so far: the writer adds to it as it mixes, a buffer at a time.
  std::uintmax_t BytesWritten() const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    return error ? 0 : size;
  }
  // Waits until the file holds `bytes`; false once `guard` has passed without.
  bool WaitForBytes(std::uintmax_t bytes, std::chrono::seconds guard) const {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (BytesWritten() < bytes) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // The samples written by the last device, once it is closed.
  std::vector<std::int16_t> Samples() const {
    std::ifstream stream(file_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // RIFF chunks after the 12-byte header; the format must be mono 16-bit.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
      std::uint32_t size = 0;
      std::memcpy(&size, &bytes[at + 4], 4);
      const std::string id(&bytes[at], 4);
      if (id == "fmt ") {
        std::uint16_t channels = 0, bits = 0;
        std::memcpy(&channels, &bytes[at + 10], 2);
        std::memcpy(&bits, &bytes[at + 22], 2);
        if (channels != 1 || bits != 16) throw std::runtime_error("the wave output is not mono 16-bit");
      }
      if (id == "data") {
        const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
        std::vector<std::int16_t> samples(count);
        std::memcpy(samples.data(), &bytes[at + 8], count * 2);
        return samples;
      }
      at += 8 + size;
    }
    throw std::runtime_error("no data in " + file_.string());
  }

 private:
  WaveOutput() : file_(folder_.Path() / "output.wav") {
    const std::filesystem::path config = folder_.Path() / "alsoft.conf";
    std::ofstream(config) << "[general]\n"
                             "channels = mono\n"
                             "frequency = 44100\n"
                             "sample-type = int16\n"
                             "output-limiter = false\n"
                             "dither = false\n"
                             "[wave]\n"
                             "file = " << file_.string() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }

  platform::TempFolder folder_;
  std::filesystem::path file_;
};

}  // namespace velkor::test
