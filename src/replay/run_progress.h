#pragma once

#include "replay/run_file.h"

namespace velkor {

// Writes into the open data folder, before the game loads, the saved progress a run
// read at its start: its level unlocked and active with its best score, the control
// type, the coin total and the selected hull (owned). The folder is a replay's own:
// everything else in its store is dropped.
void SeedProgress(const RunStart& start);

}  // namespace velkor
