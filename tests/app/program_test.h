#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/temp_folder.h"

// Running the real program (VELKOR_BINARY) as a player or a script does.
namespace velkor::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The real program with its stdout and stderr kept apart.
class ProgramTest : public ::testing::Test {
 protected:
  Outcome Velkor(const std::string& arguments) {
    const fs::path errFile = scratch.Path() / "stderr.txt";
    const std::string command = std::string(VELKOR_BINARY) + " " + arguments + " 2>" + errFile.string();
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.out += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(errFile);
    return run;
  }

  // A fresh data folder, as on a first start.
  std::string FreshDataDir() {
    const fs::path folder = scratch.Path() / ("data" + std::to_string(++folders));
    fs::create_directories(folder);
    return folder.string();
  }

  platform::TempFolder scratch;
  int folders = 0;
};

}  // namespace velkor::testing
