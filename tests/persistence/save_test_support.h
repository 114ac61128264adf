#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/save_data.h"
#include "platform/scene/world.h"
#include "platform/storage/local_date.h"
#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"

namespace velkor::test {

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test runs in a fresh data folder, as a fresh program run, on a fixed day.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Storage::Open(folder.Path());
    StartProgramAgain();
    SetToday(2026, 12, 23);
  }

  void TearDown() override { platform::LocalDate::SetClock({}); }

  // The in-memory state of a program that has just started: a new world, with a
  // fresh game session.
  void StartProgramAgain() {
    world_.reset();
    world_ = std::make_unique<platform::World>(platform::WorldSettings{VELKOR_TEST_DATA_DIR "/content"});
  }

  // Noon local time on that day.
  static void SetToday(int year, int month, int day) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = 12;
    time.tm_isdst = -1;
    const auto now = std::chrono::system_clock::from_time_t(std::mktime(&time));
    platform::LocalDate::SetClock([now] { return now; });
  }

  std::filesystem::path SaveFile() const { return folder.Path() / "save.dat"; }

  platform::TempFolder folder;

 private:
  std::unique_ptr<platform::World> world_;
};

}  // namespace velkor::test
