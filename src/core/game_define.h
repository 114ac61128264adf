#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace velkor {

// Carries two game-wide constants; it has no fields and no behaviour.
class GameDefine : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::GameDefine";

  // Name of the ship's physics layer; obstacles look the layer number up by it.
  static constexpr std::string_view SpaceLayer = "SpaceShip";
  // Lives of a run; one death ends a run, so no rule spends them.
  static constexpr int MaxNumLife = 4;
};

}  // namespace velkor
