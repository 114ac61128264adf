#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "persistence/save_records.h"
#include "persistence/saved_level_list.h"

namespace velkor {

// The save file's bytes do not hold a level list and a game state (damage); the
// message names the problem. A file that cannot be read at all is no such error but a
// platform::StorageError: nothing is known of its bytes.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SaveFileContents {
  std::vector<SavedLevel> levels;
  GameState gameState;
};

// The save file is two MS-NRBF messages: the level list (a .NET List of SavedLevel
// with its capacity and change counter), then the game state.
std::vector<std::uint8_t> EncodeLevelList(const SavedLevelList& levels);
std::vector<std::uint8_t> EncodeGameState(const GameState& state);
std::vector<std::uint8_t> EncodeSaveFile(const SavedLevelList& levels, const GameState& state);

// Accepts any MS-NRBF encoding of the two objects, matching members by name; bytes
// after the second message are ignored. Throws SaveFileError.
SaveFileContents DecodeSaveFile(std::span<const std::uint8_t> bytes);
// Throws SaveFileError when the bytes are wrong (also a file far larger than a save),
// platform::StorageError when the file cannot be opened or read (no access, a folder
// in its place, an I/O error).
SaveFileContents ReadSaveFile(const std::filesystem::path& file);

}  // namespace velkor
