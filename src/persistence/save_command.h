#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

namespace velkor {

// "velkor save show|reset|restore": show prints the level records, the game state,
// every preference and what the store was found to be as one JSON object without
// changing anything, reading every state a game can start from (no store yet, an
// empty one, a log left by a killed game); reset deletes every preference and starts a
// fresh save; restore resets the level records and the game state and keeps the
// preferences. dataDir is the --data-dir option (empty: the default folder);
// contentDir the game's data, whose project settings a world of the command's own
// reads when it runs outside a game. Errors go to err as one line: a damaged save or
// store exits 1, one that cannot be read at all (or a folder in use, for reset and
// restore) 2. Returns the exit code.
int RunSaveCommand(std::string_view action, const std::filesystem::path& dataDir,
                   const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace velkor
