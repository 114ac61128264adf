#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace velkor {

// A booster pad's volume: the player's ship entering it is boosted and scores a point.
class BoosterDirection final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::BoosterDirection";

  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace velkor
