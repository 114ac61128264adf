#include "ui/level.h"

namespace velkor {

void LEVEL::UnlockState(bool /*_IsUnlocked*/, int /*scoreOnPreviousToUnlock*/) {}

void LEVEL::ShowNewLevelNoti() {}

}  // namespace velkor
