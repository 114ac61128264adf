// Writes the seed inputs of the fuzzer: save files as the game writes them.
#include <cstdio>
#include <fstream>
#include <string>

#include "persistence/save_file.h"

namespace {

void WriteSeed(const std::string& file, const velkor::SavedLevelList& levels,
               const velkor::GameState& state) {
  const std::vector<std::uint8_t> bytes = velkor::EncodeSaveFile(levels, state);
  // Binary mode keeps the encoded bytes unchanged on every platform. The temporary stream closes
  // at the end of the statement, so the file is complete when WriteSeed returns.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_file_seed CORPUS_DIR\n");
    return 2;
  }
  const std::string folder = argv[1];
  velkor::SavedLevelList levels;
  levels.Add({0, 0, true});
  levels.Add({1, 0, false});
  levels.Add({2, 0, false});
  WriteSeed(folder + "/first_start", levels, {});
  // Replaces the second entry added above. The loop then appends ids 3, 4 and 5 with 30, 40 and
  // 50, the flag true only for 4, which makes six levels.
  levels[1] = {1, 740, true};
  for (int id = 3; id < 6; ++id) {
    levels.Add({id, 10 * id, id % 2 == 0});
  }
  WriteSeed(folder + "/six_levels", levels, {2, 1, 1});
  return 0;
}
