#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace velkor {

// One entry of the level-selection list: the map's name and icon, the best score, a
// lock while locked and a new-level badge.
class LEVEL : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::LEVEL";

  // The level id.
  int ID = 0;

  // Lock image shown and button refused while locked; the second argument is unused.
  void UnlockState(bool _IsUnlocked, int scoreOnPreviousToUnlock);
  void ShowNewLevelNoti();
};

}  // namespace velkor
