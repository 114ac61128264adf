#pragma once

namespace velkor {

struct RunStart;

// Starts the current controller's run as a recorded run was started: the state and
// the controls as the run found them, then the press that started it (Play on the
// level's idle ship, a restart, or Play after an end screen). The clock and the random
// source are the replay's to restore before.
void PressAsRecorded(const RunStart& start);

}  // namespace velkor
