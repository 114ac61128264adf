#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace velkor {

struct HeadlessOptions {
  std::filesystem::path contentDir;
  int frames = 0;
  std::uint64_t seed = 0;
};

// Runs the first scene of the project for a number of frames of 1/60 s, without
// window or sound. Returns the exit code; a bad data file is one line on `err`.
int RunHeadless(const HeadlessOptions& options, std::ostream& err);

}  // namespace velkor
